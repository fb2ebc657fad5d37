/*
 * Shows the account's figures and a short preview of new chat. OnBegin fills each figure once and
 * then subscribes, so later changes arrive through BroadCaster and the handlers read the account
 * afresh. A chat message takes a longer path: SetRecentChat updates the unread badge, sifts out
 * what gets no preview, notes the room and starts ShowRecentChat, which holds the text up and then
 * fades it. A click on the preview opens the noted room.
 */
#include "lobby/Topbar.h"

#include "account/AccountDataChat.h"
#include "account/AccountDataCurrencies.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataLevel.h"
#include "data/Data.h"
#include "data/DictAccount.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Text.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIGauge.h"
#include "social/ChatBoard.h"
#include "ui/BroadCaster.h"
#include "ui/ScreenHooks.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/TextFit.h"
#include "wire/AccountRecords.h"
#include "wire/TimeStamp.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(Topbar, Component);

namespace {

constexpr int MostUnreadShown = 99;
constexpr float FadeInSeconds = 0.2f;
constexpr float FadeOutSeconds = 0.6f;
constexpr float SecondsPerCharacter = 0.1f;
constexpr float ShortestReadSeconds = 1.5f;
constexpr float GlanceSeconds = 1;

// The room's own lines, of who came or went, are nobody's words.
std::string PreviewOf(const VChatMsg& message) {
    const std::string line =
        message.splitLine ? message.m_strMsg : fmt::format("{} : {}", message.m_strNick, message.m_strMsg);
    if (Utf8::Length(line) <= Topbar::MAX_RECENT_CHAT_LENGTH) return line;
    // The limit takes in the name and the separator, but the three dots come on top of it.
    return fmt::format("{}...", Utf8::Prefix(line, Topbar::MAX_RECENT_CHAT_LENGTH));
}

int64_t RoomOf(VChatMsg::Type type) {
    if (type == VChatMsg::Type::eChannel) return AccountData::CHANNEL_CHAT_UID;
    return type == VChatMsg::Type::eClan ? AccountData::CLAN_CHAT_UID : -1;
}

}  // namespace

void Topbar::Describe(Type<Topbar>& type) {
    type.Field("nick", &Topbar::nick).Field("level", &Topbar::level).Field("exp", &Topbar::exp);
    type.Field("gold", &Topbar::gold).Field("blue", &Topbar::blue).Field("fuel", &Topbar::fuel);
    type.Field("recentChat", &Topbar::recentChat).Field("recentChatText", &Topbar::recentChatText);
    type.Field("chatAlarm", &Topbar::chatAlarm).Field("chatAlarmText", &Topbar::chatAlarmText);
    type.Field("chatBoard", &Topbar::chatBoard);
    type.Operation("OpenChatBoard", &Topbar::OpenChatBoard).Operation("OnClickRecentChat", &Topbar::OnClickRecentChat);
}

void Topbar::OnBegin() {
    nick->SetText(STR::Literal(AccountData::Nick()));
    SetLevelAndExp();
    SetGold();
    SetBlue();
    SetFuel();
    SetChatAlarm(-1);

    BroadCaster::OnChangeExp.Add(this, &Topbar::SetLevelAndExp);
    BroadCaster::OnChangeGold.Add(this, &Topbar::SetGold);
    BroadCaster::OnChangeBlue.Add(this, &Topbar::SetBlue);
    BroadCaster::OnChangeFuel.Add(this, &Topbar::SetFuel);
    BroadCaster::OnAddNewChat.Add(this, &Topbar::SetRecentChat);
    BroadCaster::OnChangeChatLastRead.Add(this, &Topbar::SetChatAlarm);
}

void Topbar::SetLevelAndExp() {
    level->SetText(std::to_string(AccountData::Level()));
    // Without a row for this level the gauge keeps its last reading, although the level's text has
    // already changed.
    if (const VDictAccountInfo* row = Data::Account().GetAccountInfo(AccountData::Level()))
        exp->Set(static_cast<float>(AccountData::Exp()), static_cast<float>(row->m_nExp), UIGauge::TextFormat::Val_Max,
                 "");
}

void Topbar::SetGold() { gold->Set(EItemType::Gold, AccountData::Gold(), -1, false, false); }

void Topbar::SetBlue() { blue->Set(EItemType::Blue, AccountData::Blue(), -1, false, false); }

void Topbar::SetFuel() {
    fuel->Set(EItemType::Fuel, AccountData::FuelInfo().m_sFuel, Data::Static().m_vRaceFuel.m_sMaxFuel, false, false);
}

// The total is read from the account, so the uid that the broadcasts pass is not used and OnBegin
// can hand in -1. With 150 unread the badge shows 99; with 0 it is hidden.
void Topbar::SetChatAlarm(int64_t) {
    const int unread = AccountData::GetAllChatRemainRead();
    chatAlarm->SetActive(unread > 0);
    chatAlarmText->SetText(std::to_string(std::min(unread, MostUnreadShown)));
}

void Topbar::SetRecentChat(int64_t uid) {
    // Comes before the tests below, so the badge is refreshed even for messages that get no
    // preview.
    SetChatAlarm(uid);
    // A message that comes while a preview is up is not queued for one of its own, and the
    // channel's messages get none at all.
    if (Screens::ChatOpen() || isShowRecentChat || uid == AccountData::CHANNEL_CHAT_UID) return;
    const auto message = AccountData::GetLatestChatMsg(uid, false);
    if (!message || message->m_strNick.empty()) return;
    const VChatMsg::Type type = message->m_eType;
    if (type == VChatMsg::Type::eNotice || type == VChatMsg::Type::eUserNotice) return;

    openRoomUID = RoomOf(type);
    // The label takes no markup, so other players' words go in as they are.
    recentChatText->SetText(PreviewOf(*message));
    recentChatText->SetColor(VChatMsgExtension::GetColor(*message));
    preview.Stop();
    // The label must be filled by now, because the routine takes its display time from the label's
    // length.
    preview = Start(ShowRecentChat());
}

Routine Topbar::ShowRecentChat() {
    isShowRecentChat = true;
    UITweenAlpha::Start(recentChat, 0, 1, TWParam::New(FadeInSeconds)->Curve(TWCurve::Back));

    const auto length = static_cast<float>(Utf8::Length(recentChatText->GetText()));
    // A text of 10 characters stays for max(1.5, 1.0) + 1 = 2.5 seconds, one of 30 for 3 + 1 = 4.
    const float showTime = std::max(ShortestReadSeconds, length * SecondsPerCharacter) + GlanceSeconds;
    // Does not run on game time. Opening the chat ends the wait early, and the fade-out follows
    // either way.
    const TimeStamp shown(/*isGameTime*/ false);
    while (shown.Elapsed() < showTime && !Screens::ChatOpen()) co_await NextFrame();

    UITweenAlpha::Start(recentChat, 0, TWParam::New(FadeOutSeconds)->DisableOnFinish())->AddCallback([this] {
        HideRecentChatTweenCallback();
    });
}

void Topbar::OpenChatBoard() {
    // Without a board this posts a message, whereas OnClickRecentChat does nothing.
    if (!chatBoard) return SystemMsg::Add("UI_0153");
    chatBoard->Open();
}

void Topbar::OnClickRecentChat() {
    if (chatBoard) chatBoard->OpenRoom(openRoomUID);
}
