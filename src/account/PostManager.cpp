/*
 * Keeps the post box: summaries for the list, details by uid, and the arrival stamps from which
 * expiry is counted. Batches of summaries are merged in at the front, unless AskWholeListNext has
 * marked the next one as a replacement for everything held. Expired posts leave when GetList is
 * called, and the three containers are cleared of a post together by RemovePostAt.
 */
#include "account/PostManager.h"

#include <utility>

#include "account/AccountDataAlarms.h"
#include "account/RecordLists.h"
#include "data/DictReward.h"
#include "data/RemainTime.h"
#include "data/STR.h"
#include "data/TextTools.h"
#include "ui/BroadCaster.h"

using namespace Tolvenmark;

namespace {

constexpr double SECONDS_PER_MINUTE = 60;
// The server rounds to minutes, so a post is taken to expire a minute early rather than be offered when it is gone.
constexpr double EXPIRY_MARGIN_SECONDS = 60;

std::vector<std::string> CommaSeparated(std::string_view text) {
    std::vector<std::string> values;
    for (const std::string_view value : TextTools::Split(text, ",")) values.push_back(STR::Literal(value));
    return values;
}

}  // namespace

// One summary a uid: a held one gives way to the new, and of a batch that names a post twice the first is kept. The
// whole list, even an empty one, holds just what the server has.
void PostManager::Insert(const Summaries& listInfo) {
    // The flag is read and cleared in one step, so just one answer replaces the list, even if it
    // is empty. After that an empty batch changes nothing.
    if (std::exchange(wholeListNext, false)) {
        listPostMainInfo.clear();
        receiveTime.clear();
        dicPostDetail.clear();
        if (listInfo.empty()) return RefreshPostAlarm();
    }
    if (listInfo.empty()) return;
    Summaries batch;
    for (const auto& info : listInfo)
        if (!FindBy(batch, &VPostMainInfo::m_nPostUID, info->m_nPostUID)) batch.push_back(info);
    // Held copies go first so that no uid appears twice. With posts 5 and 4 held, a batch of 6 and
    // 5 leaves 6, 5, 4.
    std::erase_if(listPostMainInfo,
                  [&](const auto& held) { return FindBy(batch, &VPostMainInfo::m_nPostUID, held->m_nPostUID); });
    listPostMainInfo.insert(listPostMainInfo.begin(), batch.begin(), batch.end());
    // A post sent again brings a new remaining time, so its stamp must start again too.
    for (const auto& info : batch) receiveTime.insert_or_assign(info->m_nPostUID, TimeStamp(/*isGameTime*/ false));
    Log("Post", "listPostMainInfo.Count : " + STR::YELLOW(std::to_string(listPostMainInfo.size())));
    RefreshPostAlarm();
}

void PostManager::Insert(const VPostInfo& info) {
    dicPostDetail[info.m_nPostUID] = std::make_shared<VPostInfo>(info);
    BroadCaster::OnShowPostDetail.Raise(info.m_nPostUID);
    Log("Post Detail", info);
    RefreshPostAlarm();  // after the event, on which the rows mark their summaries read
}

void PostManager::RemovePost(int64_t uid) {
    if (const auto summary = FindBy(listPostMainInfo, &VPostMainInfo::m_nPostUID, uid))
        RemovePostAt(static_cast<int32_t>(std::ranges::find(listPostMainInfo, summary) - listPostMainInfo.begin()));
    BroadCaster::OnRemovePost.Raise(uid);
    Log("Remove Post", fmt::format("Post uid:{}", uid));
}

void PostManager::RemovePostAt(int32_t index) {
    // The uid is read before the erase, which may destroy the summary; the other two containers
    // still need it.
    const int64_t uid = listPostMainInfo.at(index)->m_nPostUID;
    listPostMainInfo.erase(listPostMainInfo.begin() + index);
    receiveTime.erase(uid);
    dicPostDetail.erase(uid);
}

void PostManager::RefreshPostAlarm() const {
    AccountData::SetAlarm(EAlarmType::Post, FindBy(listPostMainInfo, &VPostMainInfo::m_bRead, false) != nullptr);
}

PostManager::Summaries& PostManager::GetList() {
    // Runs from the back, so an erase shifts only entries already checked.
    for (auto index = static_cast<int32_t>(listPostMainInfo.size()) - 1; index >= 0; --index)
        if (GetRemainSec(*listPostMainInfo[index]) < 1) RemovePostAt(index);
    return listPostMainInfo;
}

std::vector<int64_t> PostManager::GetUIDList() {
    std::vector<int64_t> uids;
    for (const auto& summary : GetList()) uids.push_back(summary->m_nPostUID);
    return uids;
}

std::shared_ptr<VPostInfo> PostManager::GetPost(int64_t uid) const { return FindIn(dicPostDetail, uid); }

int64_t PostManager::GetMaxPostUID() const {
    // The map is sorted by uid, so its last key is the highest. While a whole list is awaited the
    // answer is -1, though the held posts stay usable.
    return receiveTime.empty() || wholeListNext ? -1 : receiveTime.rbegin()->first;
}

void PostManager::AskWholeListNext() { wholeListNext = true; }

int32_t PostManager::GetRemainSec(const VPostMainInfo& info) const {
    const auto stamp = receiveTime.find(info.m_nPostUID);
    const float elapsed = stamp == receiveTime.end() ? 0 : stamp->second.Elapsed();
    // A post with 10 minutes left, 30 seconds after arrival, has 600 - 60 - 30 = 510 seconds. One
    // that arrives with 1 minute has none, and the next GetList drops it.
    return RemainTime::WholeSeconds(info.m_nRemainTime * SECONDS_PER_MINUTE - EXPIRY_MARGIN_SECONDS - elapsed);
}

std::string PostManager::GetPostContent(const VPostInfo& info, const VDictPostInfo& dicInfo) {
    const std::string& key = dicInfo.m_strContent.m_strID;
    const std::string& own = info.m_strPostContent;
    // The post's own text plays three parts: it replaces the table text if not empty, fills that
    // text's places as a comma-separated list, or fills one place whole, commas included. The
    // remaining types ignore it, and a type not listed gives an empty text.
    switch (static_cast<EPostType>(info.m_byPostTitle)) {
        using enum EPostType;
        case eEvent:
        case eGameMaster: return own.empty() ? STR::Get(key) : own;
        case eWorldGrandPrix:
        case eRace: return STR::Get(key, CommaSeparated(own));
        case eClanGrandPrix:
        case eClanShopGift:
        case eClanBattle: return STR::Get(key, STR::Literal(own));
        case eClan:
        case eFBLinkage:
        case eFBRecommendFriend:
        case eCoupon:
        case ePackage:
        case eFixPackage: return STR::Get(key);
    }
    return {};
}
