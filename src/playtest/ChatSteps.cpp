// The steps that read the chat, whose system lines no screen may be showing.

#include "account/AccountDataChat.h"
#include "engine/platform/Application.h"
#include "net/VChatClient.h"
#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"
#include "playtest/Recall.h"

namespace {

constexpr float usualWaitSeconds = 30;

int64_t RoomOf(const std::string& room) {
    if (room != "clan" && room != "channel") throw StepFailure(room + " is no room: clan or channel");
    return room == "clan" ? AccountData::CLAN_CHAT_UID : AccountData::CHANNEL_CHAT_UID;
}

int64_t NewestLine(int64_t uid) {
    int64_t newest = 0;
    for (const auto& message : AccountData::GetChatMsgList(uid))
        if (message) newest = std::max(newest, message->internalUID);
    return newest;
}

/// Until a line of the room that came after `after`, the player's own or a system line, fits. The line may wait on
/// another player's game, so the clock keeps to real time meanwhile.
void WaitForLine(Playtest& play, const Step& step, int64_t uid, int64_t after) {
    const BusyScope otherPlayers;
    const std::string pattern = Recall(step.Word(1), play.remembered);
    play.Retry(
        [&] {
            std::string lines;
            for (const auto& message : AccountData::GetChatMsgList(uid)) {
                if (!message || message->internalUID <= after) continue;
                if (MatchesPattern(message->m_strMsg, pattern)) return;
                lines += fmt::format(" \"{}\"", message->m_strMsg);
            }
            throw StepFailure(lines.empty() ? "the room has nothing new" : "the room holds" + lines);
        },
        step.NumberOr(2, usualWaitSeconds));
}

/// `wait-chat clan|channel TEXT [SECONDS]`: until a line of that room fits, whenever it came.
void WaitChat(Playtest& play, const Step& step) { WaitForLine(play, step, RoomOf(step.Word(0)), 0); }

/// `wait-chat-next clan|channel TEXT [SECONDS]`: the same, for a line that comes after the step began, where the room
/// may hold an older one of the same words.
void WaitChatNext(Playtest& play, const Step& step) {
    const int64_t uid = RoomOf(step.Word(0));
    WaitForLine(play, step, uid, NewestLine(uid));
}

/// `wait-chat-connected [SECONDS]`: until the chat client has its server, which it seeks every few seconds.
void WaitChatConnected(Playtest& play, const Step& step) {
    play.Retry(
        [] {
            if (!Tolvenmark::VChatClient::Obj().isConnected()) throw StepFailure("the chat is not connected");
        },
        step.NumberOr(0, usualWaitSeconds));
}

}  // namespace

const StepKind waitChatConnected("wait-chat-connected [SECONDS]", 0, 1, WaitChatConnected);
const StepKind waitChat("wait-chat ROOM TEXT [SECONDS]", 2, 3, WaitChat);
const StepKind waitChatNext("wait-chat-next ROOM TEXT [SECONDS]", 2, 3, WaitChatNext);
