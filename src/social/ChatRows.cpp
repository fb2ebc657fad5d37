#include "social/ChatRows.h"

#include <fmt/format.h>

#include "account/AccountDataChat.h"
#include "account/AccountDataIdentity.h"
#include "data/STR.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Utf8.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIList.h"
#include "ui/BroadCaster.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/TextFit.h"
#include "wire/ChatRecords.h"

using namespace Tolvenmark;
using MsgType = VChatMsg::Type;

REGISTER_COMPONENT(UIEltChat, UIEltSlide);
REGISTER_COMPONENT(UIEltChatRoom, UIElt);

namespace {

/// Around a separator's text, between its side lines.
constexpr float separatorGap = 16;
constexpr float separatorMargin = 10;
constexpr float balloonMargin = 5;
/// Inside a balloon, around its text.
constexpr Vector2 balloonPadding{32, 24};
constexpr float timeGap = 12;
constexpr std::string_view cutMark = "...";

/// A room's newest line is a glance at it: drawn at the row's own size, and cut where the row ends.
std::string CutToWidth(Text& text, std::string_view words) {
    const float room = text.GetRect()->Width();
    if (text.WidthOf(STR::Literal(words)) <= room) return STR::Literal(words);
    const auto cut = [words](int units) {
        std::string kept(Utf8::Prefix(words, units));
        while (kept.ends_with(' ')) kept.pop_back();
        return STR::Literal(kept).append(cutMark);
    };
    int fits = 0, tooLong = Utf8::Length(words);
    while (tooLong - fits > 1) {
        const int middle = (fits + tooLong) / 2;
        (text.WidthOf(cut(middle)) <= room ? fits : tooLong) = middle;
    }
    return cut(fits);
}

/// Today's messages by the hour, older ones by the day.
std::string ShortTime(const DateTime& when) {
    const DateTime::Calendar at = when.ToCalendar(), today = DateTime::Now().ToCalendar();
    if (at.year == today.year && at.month == today.month && at.day == today.day)
        return fmt::format("{:02}:{:02}", at.hour, at.minute);
    return fmt::format("{:02}/{:02}", at.month, at.day);
}

void ScaleX(Ref<SceneObject> object, float x) {
    const Vector3 scale = object->LocalScale();
    object->SetLocalScale({x, scale.y, 1});
}

/// Reads normally inside a row that is mirrored or not.
void FaceReader(Ref<Text> text, bool mirrored, Alignment alignment) {
    if (!text) return;
    const Ref<RectTransform> rect = text->GetRect();
    rect->SetPivot({mirrored ? 1.f : 0.f, rect->Pivot().y});
    text->Owner()->SetLocalScale({mirrored ? -1.f : 1.f, 1, 1});
    text->SetAlignment(alignment);
}

}  // namespace

// A message

void UIEltChat::Describe(::Type<UIEltChat>& type) {
    type.Field("chatPart", &UIEltChat::chatPart)
        .Field("btnText", &UIEltChat::btnText)
        .Field("linkLine", &UIEltChat::linkLine)
        .Field("time", &UIEltChat::time)
        .Field("userInfoPart", &UIEltChat::userInfoPart)
        .Field("level", &UIEltChat::level)
        .Field("nick", &UIEltChat::nick)
        .Field("splitTextRoot", &UIEltChat::splitTextRoot)
        .Field("splitText", &UIEltChat::splitText)
        .Field("rtSplitLeft", &UIEltChat::rtSplitLeft)
        .Field("rtSplitRight", &UIEltChat::rtSplitRight)
        .Field("balloon", &UIEltChat::balloon)
        .Field("balloonArrow", &UIEltChat::balloonArrow)
        .Field("imgNation", &UIEltChat::imgNation)
        .Operation("OnLinkClick", &UIEltChat::OnLinkClick);
}

void UIEltChat::OnBegin() {
    UIEltSlide::OnBegin();
    BroadCaster::OnPlayVoiceChat.Add(this, &UIEltChat::OnStartVoicePlay);
    BroadCaster::OnRemoveVoiceChatData.Add(this, &UIEltChat::SetVoiceLinkColor);
}

void UIEltChat::OnDispose() {
    BroadCaster::OnPlayVoiceChat.RemoveOwner(this);
    BroadCaster::OnRemoveVoiceChatData.RemoveOwner(this);
    UIEltSlide::OnDispose();
}

int64_t UIEltChat::GetID() const { return info ? info->internalUID : -1; }

void UIEltChat::SetID(int64_t id) {
    if (info) info->internalUID = id;
}

void UIEltChat::SetObj(const ListItem& obj) { info = obj.Record<VChatMsg>(); }

float UIEltChat::GetEltWidth() const { return ownerList ? ownerList->CellSize().x : GetRect()->Width(); }

float UIEltChat::GetEltHeight() const {
    if (IsSeparator()) return splitText->PreferredHeight() + separatorMargin;
    const RectTransform& rect = *balloon->GetRect();
    return rect.Height() - rect.AnchoredPosition().y + balloonMargin;
}

bool UIEltChat::IsSeparator() const {
    return !info || info->m_eType == MsgType::eSystem || info->m_eType == MsgType::eError || info->splitLine;
}

void UIEltChat::Set() {
    if (!info) return;
    const bool separator = IsSeparator();
    if (chatPart) chatPart->SetActive(!separator);
    if (splitTextRoot) splitTextRoot->Owner()->SetActive(separator);
    if (separator)
        SetSeparator();
    else
        SetBalloon();
}

// What the account made display text already: dates, marks and notes, which are never mirrored.
void UIEltChat::SetSeparator() {
    const MsgType type = info->m_eType;
    const bool boxed = type == MsgType::eSystem || type == MsgType::eReadHere || type == MsgType::eError;
    rtSplitLeft->Owner()->SetActive(!boxed);
    rtSplitRight->Owner()->SetActive(!boxed);
    splitTextRoot->SetEnabled(boxed);
    std::string shown = info->m_strMsg;
    if (type == MsgType::eReadHere) shown = STR::LIGHTGRAY(shown);
    if (type == MsgType::eSystem) shown = STR::YELLOW(shown);
    if (type == MsgType::eError) shown = STR::RED(shown);
    splitText->SetText(shown);
    const float width = std::min(splitText->PreferredWidth(), splitText->GetRect()->Width());
    const float side = (splitTextRoot->GetRect()->Width() - width - separatorGap) / 2;
    rtSplitLeft->SetWidth(side);
    rtSplitRight->SetWidth(side);
    if (chatPart) ScaleX(chatPart, 1);
    if (type == MsgType::eReadHere && ownerList) ownerList->MoveScroll(ownerList->GetIdx(GetID()), false);
}

// Another player's words and nick are shown as they were written; a notice, the operators' or the game's own sentence
// with its words in colour, as it reads.
void UIEltChat::SetBalloon() {
    const bool mine = info->m_strNick == AccountData::Nick();
    const bool notice = info->m_eType == MsgType::eNotice || info->m_eType == MsgType::eUserNotice;
    SetProfile(icon, info->m_strProfile);
    if (imgNation) imgNation->Owner()->SetActive(!info->m_strNationCode.empty());
    if (!info->m_strNationCode.empty()) SetNationIcon(imgNation, info->m_strNationCode);
    SetText(notice ? info->m_strMsg : STR::Literal(info->m_strMsg));
    SetText(level, std::to_string(info->m_sAccountLv));
    SetText(nick, STR::Literal(info->m_strNick));
    SetText(time, ShortTime(info->m_dTime));
    if (userInfoPart) userInfoPart->SetActive(!mine);

    // The balloon form is mirrored, not the row itself, whose scale the list's pop-in takes over.
    ScaleX(chatPart, mine ? -1.f : 1.f);
    FaceReader(time, mine, mine ? Alignment::MiddleRight : Alignment::MiddleLeft);
    FaceReader(text, mine, mine ? Alignment::UpperRight : Alignment::UpperLeft);
    if (imgNation) ScaleX(imgNation->Owner(), mine ? -1.f : 1.f);  // a flag is not drawn mirrored either

    if (balloon) {
        const Color colour = info->m_eType == MsgType::eUserNotice ? Color::White
                             : info->m_eType == MsgType::eNotice   ? NOTICE_COLOR
                             : mine                                ? MINE_COLOR
                                                                   : Color::White;
        balloon->SetColor(colour);
        if (balloonArrow) balloonArrow->SetColor(colour);
        // The balloon takes the size of its words, up to the width that the template gives the words.
        if (!widest) widest = text->GetRect()->Width();
        text->GetRect()->SetWidth(std::min(text->PreferredWidth(), widest));
        text->GetRect()->SetHeight(text->PreferredHeight());
        balloon->GetRect()->SetWidth(text->GetRect()->Width() + balloonPadding.x);
        balloon->GetRect()->SetHeight(text->PreferredHeight() + balloonPadding.y);
        if (time) {
            const RectTransform& shape = *balloon->GetRect();
            const Ref<RectTransform> at = time->GetRect();
            at->SetAnchoredPosition({shape.AnchoredPosition().x + shape.Width() + timeGap, at->AnchoredPosition().y});
        }
    }

    const bool voice = info->m_eContType == VChatMsg::ContentType::eVoice;
    if (btnText) btnText->SetInteractable(voice);
    if (linkLine) linkLine->Owner()->SetActive(voice);
    const Color ink = voice ? GetLinkColor() : Color::Black;
    if (linkLine) linkLine->SetColor(ink);
    if (text) text->SetColor(ink);
}

void UIEltChat::OnLinkClick() { SystemMsg::Add("UI_0153"); }

bool UIEltChat::IsVoiceOf(int64_t voiceUID) const {
    return info && info->m_eContType == VChatMsg::ContentType::eVoice && info->m_nLinkUID == voiceUID;
}

void UIEltChat::OnStartVoicePlay(int64_t voiceUID) {
    if (!IsVoiceOf(voiceUID)) return;
    if (slideMgr) slideMgr->ShowDetail(GetID());
    SetVoiceLinkColor(voiceUID);
}

void UIEltChat::SetVoiceLinkColor(int64_t voiceUID) {
    if (!IsVoiceOf(voiceUID)) return;
    const Color ink = GetLinkColor();
    if (linkLine) linkLine->SetColor(ink);
    if (text) text->SetColor(ink);
}

Color UIEltChat::GetLinkColor() const {
    return info && info->m_eContType == VChatMsg::ContentType::eVoice && AccountData::GetVoiceChatData(info->m_nLinkUID)
               ? Color::Gray
               : LINK_COLOR;
}

// A room

void UIEltChatRoom::Describe(::Type<UIEltChatRoom>& type) {
    type.Field("imgProfile", &UIEltChatRoom::imgProfile)
        .Field("imgNation", &UIEltChatRoom::imgNation)
        .Field("textLastChat", &UIEltChatRoom::textLastChat)
        .Field("textElapsedTime", &UIEltChatRoom::textElapsedTime)
        .Field("remainRead", &UIEltChatRoom::remainRead);
}

void UIEltChatRoom::OnCreate() {
    UIElt::OnCreate();
    if (text) titlePlace = text->GetRect()->AnchoredPosition();
}

void UIEltChatRoom::OnBegin() {
    UIElt::OnBegin();
    BroadCaster::OnChangeChatChannel.Add(this, &UIEltChatRoom::ChangeChatChannel);
    BroadCaster::OnChangeClanName.Add(this, &UIEltChatRoom::ChangeClan);
    BroadCaster::OnChangeChatRoom.Add(this, &UIEltChatRoom::SetRoomInfo);
    BroadCaster::OnAddNewChat.Add(this, &UIEltChatRoom::SetRemain);
    BroadCaster::OnChangeChatLastRead.Add(this, &UIEltChatRoom::SetRemain);
    BroadCaster::OnRefreshChatRoomName.Add(this, &UIEltChatRoom::_refresh_icon);
    // A row hidden in the frame that made it, as a room made by the player is opened at once, begins only when the
    // list shows again and heard none of its room's members and messages meanwhile; the list keeps such a row as it is.
    Set();
}

void UIEltChatRoom::OnDispose() {
    for (auto* event : {&BroadCaster::OnChangeChatRoom, &BroadCaster::OnAddNewChat, &BroadCaster::OnChangeChatLastRead,
                        &BroadCaster::OnRefreshChatRoomName})
        event->RemoveOwner(this);
    BroadCaster::OnChangeChatChannel.RemoveOwner(this);
    BroadCaster::OnChangeClanName.RemoveOwner(this);
    UIElt::OnDispose();
}

int64_t UIEltChatRoom::GetID() const { return info ? info->nUID : -1; }

void UIEltChatRoom::SetObj(const ListItem& obj) { info = obj.As<std::shared_ptr<VChatRoomInfo_Client>>(); }

// The list hands a row the room of another, and the row of the clan's room hid its last line when the player lost his
// clan: whatever room the row takes, other than that one while he has none, shows its line.
void UIEltChatRoom::Set() {
    if (!info) return;
    if (textLastChat && (info->roomType != VChatRoomInfo_Client::Type::ClanChat || AccountData::HasMyClan()))
        textLastChat->Owner()->SetActive(true);
    SetText(info->strRoomName);
    SetRoomInfo(info->nUID);
    SetRemain(info->nUID);
}

void UIEltChatRoom::ChangeChatChannel() {
    if (info && info->roomType == VChatRoomInfo_Client::Type::ChannelChat) SetText(info->strRoomName);
}

void UIEltChatRoom::ChangeClan() {
    if (!info || info->roomType != VChatRoomInfo_Client::Type::ClanChat) return;
    SetText(info->strRoomName);
    if (textLastChat) textLastChat->Owner()->SetActive(AccountData::HasMyClan());
    StandTitle();
}

// Room titles are display text already; the newest message is a player's own words.
void UIEltChatRoom::SetRoomInfo(int64_t uid) {
    if (!info || uid != info->nUID) return;
    if (imgNation) imgNation->Owner()->SetActive(false);
    if (uid == AccountData::CLAN_CHAT_UID) {
        SetIcon("ProfileClan");
    } else if (uid == AccountData::CHANNEL_CHAT_UID) {
        SetIcon("ProfileChannel");
    } else {
        if (imgNation) imgNation->Owner()->SetActive(true);
        _refresh_icon(uid);
    }
    SetText(info->strRoomName);
    const bool clanless = uid == AccountData::CLAN_CHAT_UID && !AccountData::HasMyClan();
    if (textLastChat)
        textLastChat->SetText(clanless ? STR::Get("UI_0203") : CutToWidth(*textLastChat, info->strLastChat));
    if (textElapsedTime) {
        textElapsedTime->Owner()->SetActive(!info->strLastChat.empty());
        SetText(textElapsedTime, ShortTime(info->dtLast));
    }
    StandTitle();
}

// Alone, as in a room where nobody has written yet, the title stands where the middle of the two lines stands in the
// rows that have both.
void UIEltChatRoom::StandTitle() {
    if (!text || !textLastChat) return;
    RectTransform& title = *text->GetRect();
    const RectTransform& line = *textLastChat->GetRect();
    const bool alone = !textLastChat->Owner()->ActiveSelf() || textLastChat->GetText().empty();
    const auto middle = [](const RectTransform& rect, float y) { return y + (0.5f - rect.Pivot().y) * rect.Height(); };
    const float shift = (middle(line, line.AnchoredPosition().y) - middle(title, titlePlace.y)) / 2;
    title.SetAnchoredPosition({titlePlace.x, titlePlace.y + (alone ? shift : 0)});
}

void UIEltChatRoom::SetRemain(int64_t uid) {
    if (!info || uid != info->nUID) return;
    SetText(remainRead, STR::Grouped(info->remainRead));
    ShowAlarmIcon(info->remainRead > 0);
}

void UIEltChatRoom::_refresh_icon(int64_t uid) {
    if (!info || uid != info->nUID) return;
    std::shared_ptr<VChatRoomUserInfo> partner;
    if (info->listUserInfo.size() == 1) {
        partner = info->listUserInfo.front();
    } else {
        for (const auto& member : info->listUserInfo)
            if (member->m_nAccountUID != AccountData::AccountUID()) {
                partner = member;
                break;
            }
    }
    if (partner) {
        SetProfile(imgProfile, partner->m_strProfile);
        SetNationIcon(imgNation, partner->m_strNationCode);
    }
    SetText(info->strRoomName);
}
