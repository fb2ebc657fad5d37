// The steps that read the chat, whose system lines no screen may be showing.

#include "account/AccountData.h"
#include "engine/platform/Application.h"
#include "net/VChatClient.h"
#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"
#include "playtest/Recall.h"

namespace {

constexpr float usualWaitSeconds = 30;

/// `wait-chat clan|channel TEXT [SECONDS]`: until a line of that room, the player's own or a system line, fits. The
/// line may wait on another player's game, so the clock keeps to real time meanwhile.
void WaitChat(Playtest& play, const Step& step) {
    const BusyScope otherPlayers;
    const std::string& room = step.Word(0);
    if (room != "clan" && room != "channel") throw StepFailure(room + " is no room: clan or channel");
    const int64_t uid = room == "clan" ? AccountData::CLAN_CHAT_UID : AccountData::CHANNEL_CHAT_UID;
    const std::string pattern = Recall(step.Word(1), play.remembered);
    play.Retry(
        [&] {
            std::string lines;
            for (const auto& message : AccountData::GetChatMsgList(uid)) {
                if (!message) continue;
                if (MatchesPattern(message->m_strMsg, pattern)) return;
                lines += fmt::format(" \"{}\"", message->m_strMsg);
            }
            throw StepFailure(lines.empty() ? "the room is empty" : "the room holds" + lines);
        },
        step.NumberOr(2, usualWaitSeconds));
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
