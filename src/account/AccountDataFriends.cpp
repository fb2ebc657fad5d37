/*
 * Keeps the friend board's lists in the shared account: friends, requests to the player, and one
 * extra list that recommendations, searches and social-network friends take turns in. Replies from
 * the server fill the lists, later changes find a row by its kind and account id, and events tell
 * the screens what to redraw. The selected list type is shared state too, as ChangeFriend chooses
 * its event by it. Social-network friends arrive in two steps, SetFBFriendData first and
 * SetFacebookFriendList with the matching players after it.
 */
#include "account/AccountDataFriends.h"
#include "account/AccountDataAlarms.h"
#include "account/AccountDataLogin.h"
#include "account/AccountState.h"
#include "account/NetworkHooks.h"
#include "account/RecordLists.h"
#include "data/STR.h"
#include "data/TextTools.h"
#include "ui/LobbyHooks.h"

using namespace Tolvenmark;

namespace {

AccountData::State::Friends& Friends() { return TheAccount().friends; }

/// Null for social-network rows, which are not looked up by list.
RecordList<FriendInfo>* GetFriendListByType(EEltFriendType type) {
    // Three kinds share the extra list, so a lookup by one of them also finds rows of the other
    // two.
    switch (type) {
        case EEltFriendType::eFriend: return &Friends().listFriend;
        case EEltFriendType::eReqToMe: return &Friends().listReqToMeFriend;
        case EEltFriendType::eRecommend:
        case EEltFriendType::eReqByMe:
        case EEltFriendType::eSearch: return &Friends().listPlusFriend;
        default: return nullptr;
    }
}

std::shared_ptr<FriendInfo> FindRow(EEltFriendType type, int32_t uid) {
    const RecordList<FriendInfo>* list = GetFriendListByType(type);
    return list ? FindBy(*list, &FriendInfo::m_nAccountUID, uid) : nullptr;
}

// One entry an account in a list: a list is shown by account, and a second entry of one would stop the rest showing.
void AddRows(EEltFriendType type, RecordList<VFriendInfo> people) {
    // The negated level puts the highest first, within this one call; rows from an earlier call
    // stay ahead.
    SortBy(people, [](const VFriendInfo& person) { return -person.m_sLv; });
    auto& list = *GetFriendListByType(type);
    for (const auto& person : people)
        if (!FindBy(list, &FriendInfo::m_nAccountUID, person->m_nAccountUID))
            list.push_back(std::make_shared<FriendInfo>(*person, type));
}

// Empties the list without telling anyone; the callers raise the event once it is filled.
void StartPlusList(ESelectFriendType type) {
    Friends().selectFriendType = type;
    Friends().listPlusFriend.clear();
}

// Has to run after a change to the requests or to a friend's gift flag, because the alarm is
// worked out afresh from both lists.
void refreshFriendAlarm() {
    const bool giftWaits = FindBy(Friends().listFriend, &FriendInfo::m_bGiftReceipt, true) != nullptr;
    AccountData::SetAlarm(EAlarmType::Friend, giftWaits || !Friends().listReqToMeFriend.empty());
}

}  // namespace

// An id that is not a number gives 0.
int64_t FBFriendInfo::UID() const { return TextTools::ToNumber<int64_t>(strID).value_or(0); }

ESelectFriendType AccountData::SelectFriendType() { return Friends().selectFriendType; }
void AccountData::SetSelectFriendType(ESelectFriendType type) { Friends().selectFriendType = type; }
RecordList<FriendInfo>& AccountData::GetFriendList() { return Friends().listFriend; }
RecordList<FriendInfo>& AccountData::GetReqToMeFriendList() { return Friends().listReqToMeFriend; }
RecordList<FriendInfo>& AccountData::GetPlusFriendList() { return Friends().listPlusFriend; }

void AccountData::SetFriendList(const RecordList<VFriendInfo>& listFriend, const RecordList<VFriendInfo>& listReqToMe) {
    // ChangeFriend raises OnChangeFriend and refreshes the alarm only while this type is selected.
    SetSelectFriendType(ESelectFriendType::eFriend);
    GetFriendList().clear();
    GetReqToMeFriendList().clear();
    AddRows(EEltFriendType::eFriend, listFriend);
    AddRows(EEltFriendType::eReqToMe, listReqToMe);
    BroadCaster::OnChangeFriend.Raise();
    refreshFriendAlarm();
}

void AccountData::SetPlusFriendList(ESelectFriendType type, const RecordList<VFriendInfo>& listSearch) {
    StartPlusList(type);
    AddRows(EEltFriendType::eSearch, listSearch);
    BroadCaster::OnChangePlusFriend.Raise();
}

// Recommendations go in first, so an account that is in both lists keeps its eRecommend row and
// the second one is dropped.
void AccountData::SetPlusFriendList(ESelectFriendType type, const RecordList<VFriendInfo>& listRecommend,
                                    const RecordList<VFriendInfo>& listReqByMe) {
    StartPlusList(type);
    AddRows(EEltFriendType::eRecommend, listRecommend);
    AddRows(EEltFriendType::eReqByMe, listReqByMe);
    BroadCaster::OnChangePlusFriend.Raise();
}

// The local pointer keeps the row alive between leaving one list and joining the other. If the new
// kind has no list, the row simply drops out.
void AccountData::ChangeFriend(EEltFriendType targetType, EEltFriendType changeType, int32_t uid) {
    const auto row = FindRow(targetType, uid);
    if (!row) return;
    BroadCaster::OnRemoveFriend.Raise(uid);
    std::erase(*GetFriendListByType(targetType), row);
    row->m_eEltFriendType = changeType;
    if (auto* destination = GetFriendListByType(changeType)) destination->push_back(row);

    // The board shows one list at a time, so only the event for that list is raised.
    if (SelectFriendType() != ESelectFriendType::eFriend) return BroadCaster::OnChangePlusFriend.Raise();
    BroadCaster::OnChangeFriend.Raise();
    refreshFriendAlarm();
}

// Meant for kinds that share a list, such as eRecommend to eReqByMe. With kinds of different
// lists, a later lookup by the new kind would search the wrong one.
void AccountData::ChangeEltFriendType(EEltFriendType targetType, EEltFriendType changeType, int32_t uid) {
    const auto row = FindRow(targetType, uid);
    if (!row) return;
    row->m_eEltFriendType = changeType;
    BroadCaster::OnChangeFriendInfo.Raise(uid);
}

void AccountData::RemoveFriend(EEltFriendType type, int32_t uid) {
    if (const auto row = FindRow(type, uid)) {
        std::erase(*GetFriendListByType(type), row);
    } else if (type == EEltFriendType::eFBFriend && GetFBFriendInfo(uid)) {
        // This kind has no list in GetFriendListByType, so FindRow returns null for it. The person
        // stays known and only the request mark is taken back.
        GetFBFriendInfo(uid)->isFriendReq = false;
    } else {
        return;
    }
    BroadCaster::OnRemoveFriend.Raise(uid);
    // Requests to the player feed the alarm, so losing one may switch it off.
    if (type == EEltFriendType::eReqToMe) refreshFriendAlarm();
}

std::shared_ptr<FriendInfo> AccountData::GetFriendInfo(int32_t uid) { return FindRow(EEltFriendType::eFriend, uid); }
std::shared_ptr<FriendInfo> AccountData::GetReqToMeFriend(int32_t uid) {
    return FindRow(EEltFriendType::eReqToMe, uid);
}

// Searches the extra list directly, which also finds eFBFriend rows that FindRow cannot reach.
std::shared_ptr<FriendInfo> AccountData::GetPlusFriendInfo(int32_t uid) {
    return FindBy(GetPlusFriendList(), &FriendInfo::m_nAccountUID, uid);
}

bool AccountData::GetContainFriend(int32_t uid) { return GetFriendInfo(uid) != nullptr; }

void AccountData::SetFriendGiftRemainTime(int32_t uid, int32_t remainTime) {
    const auto row = GetFriendInfo(uid);
    if (!row) return;
    row->m_nGiftRemainTime = remainTime;
    BroadCaster::OnChangeFriendInfo.Raise(uid);
}

void AccountData::SetFriendGiftReceipt(int32_t uid, bool receipt) {
    const auto row = GetFriendInfo(uid);
    if (!row) return;
    row->m_bGiftReceipt = receipt;
    BroadCaster::OnChangeFriendInfo.Raise(uid);
    // The gift flag is one of the alarm's two sources; the remaining time set above is not, so
    // that setter skips this.
    refreshFriendAlarm();
}

void AccountData::SetFBFriendData(const FBFriendDataInfo& info, const std::vector<std::string>& listFBFriendUID) {
    StartPlusList(ESelectFriendType::eFBFriend);
    Friends().dicFBFriend.clear();
    Friends().fbFriendData.Set(info);
    // With nobody to look up no request is sent, so the emptied list is announced here. Otherwise
    // SetFacebookFriendList announces it after filling it.
    if (listFBFriendUID.empty()) return BroadCaster::OnChangePlusFriend.Raise();
    SendRequest(networkHooks.FacebookFriendList_REQ, listFBFriendUID);
}

void AccountData::SetFacebookFriendList(const Dictionary<std::string, Ptr<VFriendInfo>>& dictFacebookFriend,
                                        const std::vector<std::string>& listIgnoreFBUID) {
    for (const auto& person : Friends().fbFriendData.listFriend) {
        // People without a player account in the reply get no row.
        const auto player = FindIn(dictFacebookFriend, person->strID);
        if (!player) continue;
        // Read from the friend list as it stands now, so that list should be loaded before this
        // reply is handled.
        person->isGameFriend = GetContainFriend(player->m_nAccountUID);
        person->isFriendReq = !Contains(listIgnoreFBUID, person->strID);
        // The same object is shared with fbFriendData, so a later change of the request mark shows
        // in both.
        Friends().dicFBFriend[player->m_nAccountUID] = person;

        const auto row = std::make_shared<FriendInfo>(*player, EEltFriendType::eFBFriend);
        // Nick Ace with the social name Sam becomes Ace(Sam), the bracketed part passed through
        // STR::BLUE.
        row->m_strNick = STR::Literal(player->m_strNick) + STR::BLUE("(" + STR::Literal(person->strName) + ")");
        GetPlusFriendList().push_back(row);
    }
    BroadCaster::OnChangePlusFriend.Raise();
}

std::shared_ptr<FBFriendInfo> AccountData::GetFBFriendInfo(int32_t uid) { return FindIn(Friends().dicFBFriend, uid); }

void AccountData::ChangeFBFriendRequest(int32_t uid, bool isReq) {
    const auto person = GetFBFriendInfo(uid);
    if (!person) return;
    person->isFriendReq = isReq;
    BroadCaster::OnChangeFriendInfo.Raise(uid);
}

const std::string& AccountData::FBPreviousFriendURL() { return Friends().fbFriendData.strPreviousURL; }
const std::string& AccountData::FBNextFriendURL() { return Friends().fbFriendData.strNextURL; }
RecordList<FBFriendInfo>& AccountData::GetInvitedToMeFBFriendList() { return Friends().listInvitedToMeFBFriend; }

void AccountData::SetInvitedToMeFBFriend(const Dictionary<int32_t, std::string>& dictInvited) {
    // An empty reply keeps the inviters stored earlier.
    if (dictInvited.empty()) return;
    RecordList<FBFriendInfo>& inviters = GetInvitedToMeFBFriendList();
    inviters.clear();
    for (const auto& [id, name] : dictInvited)
        inviters.push_back(std::make_shared<FBFriendInfo>(std::to_string(id), name));
    // A player who is logged in as a guest is the one case that gets no page; before login it is
    // reserved whatever the login type.
    if (!LoggedIn() || LoginType() != ELoginType::Guest) Lobby::ReservePage("PageFacebookSelectFriend");
}
