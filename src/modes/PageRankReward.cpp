/*
 * Lists what each rank tier of a league pays and marks the tier in which the player stands. The
 * page's `Set` turns the league into tiers and hands them to the list. Each row then gets its tier
 * through `SetObj` and fills itself in its own `Set`: first the rewards, then the rank text and
 * the mark. All rows share one flag, armed by the tier that begins at rank 1 and cleared by the
 * first row that takes the mark, so the code counts on rows being bound from the best tier down.
 * Choosing another league only announces it and sends a request; the page changes when `Set` is
 * called again.
 */
#include "modes/PageRankReward.h"

#include "account/AccountDataDaily.h"
#include "account/AccountDataRanks.h"
#include "account/ClanRankings.h"
#include "account/RaceRankManager.h"
#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/RemainTime.h"
#include "data/STR.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltItemSlot.h"
#include "lists/UIList.h"
#include "modes/PageRank.h"
#include "modes/UIEltTrack.h"
#include "net/RaceRequests.h"
#include "ui/Any.h"
#include "ui/widgets/TextFit.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageRankReward, Page);
REGISTER_COMPONENT(UIEltRankReward, UIElt);

namespace {

constexpr Color OwnTier{0.95f, 0.74f, 0.13f, 1};
constexpr int NumberSize = 28;
constexpr float EmptySlotWidth = 40;
constexpr int WholePercent = 100;

std::string Large(int number) { return STR::SIZE(std::to_string(number), NumberSize); }
// No entry gives 0, which no closed tier accepts in `SetRank`, so a player without a rank ends up
// in the open tier.
int RankOf(const std::shared_ptr<VRankBase>& entry) { return entry ? entry->m_nRank : 0; }

/// The league's tiers, and after them an open one without rewards for everybody else.
std::vector<UIEltRankReward::Tier> TiersOf(bool isMajor) {
    std::vector<UIEltRankReward::Tier> tiers;
    // The rows share copies, so they hold no pointers into the data tables.
    for (const auto* tier : Data::Reward().GetRaceRankReward(isMajor))
        tiers.push_back(std::make_shared<VDictRaceRankRewardInfo>(*tier));
    const auto rest = std::make_shared<VDictRaceRankRewardInfo>();
    // If the last tier ends at rank 100, the open one begins at 101. An empty table leaves a
    // single tier beginning at 1, which still arms the mark in `SetRank`.
    rest->m_nMinRank = tiers.empty() ? 1 : tiers.back()->m_nMaxRank + 1;
    tiers.push_back(rest);
    return tiers;
}

}  // namespace

void PageRankReward::OnCreate() {
    Page::OnCreate();
    track = Any::Child<UIEltDictTrack>(this, "Board/TrackInfo");
    desc = Any::Child<Text>(this, "Board/Desc1");
    remain = Any::Child<TextFit>(this, "Board/Desc2/Text");
    leagueList = Any::Child<UIList>(this, "Board/LeagueType");
    rewardList = Any::Child<UIList>(this, "Board/ScrollRect/Content");
}

void PageRankReward::OnBegin() {
    Page::OnBegin();
    // Index 1 is the major league and 0 the other; `OnChangeLeague` reads the index the same way.
    leagueList->SetBuiltIn([this](int64_t idx) { OnChangeLeague(idx); }, isMajor ? 1 : 0);
    Start(RefreshRemain());
}

Routine PageRankReward::RefreshRemain() {
    while (true) {
        // The time is read anew on each pass instead of being counted down, so a late wake-up does
        // not add up.
        remain->SetText(STR::TIME_HHMMSS(RemainTime::Get(RemainTime::Type::DailyInit)));
        co_await RealSeconds(1);
    }
}

void PageRankReward::Set(bool major) {
    // Only a real change of league clears the rows and scrolls up. A repeated `Set` for the same
    // league leaves the scroll position alone.
    if (std::exchange(isMajor, major) != major) {
        rewardList->RemoveAllElt(/*immediately*/ false);
        rewardList->MoveScrollToTop(/*immediately*/ true);
    }
    // If the track is not in the tables, the heading stays as it is and the rewards are still
    // listed.
    if (const VDictTrackInfo* today = Data::Track().GetTrackInfo(AccountData::RankEventTrackID())) {
        track->Bind(today);
        track->SetDiffIcon(ToInt(AccountData::RankEventTrackDiff()));
        desc->SetText(STR::Get("UI_0172", STR::WHITE(today->m_strName.Text())));
    }
    rewardList->Set(TiersOf(isMajor));
}

void PageRankReward::OnChangeLeague(int64_t idx) {
    const bool major = idx != 0;
    // `isMajor` is left untouched here, because the rows on show still belong to the old league
    // until `Set` runs.
    if (major == isMajor) return;
    PageRank::AnnounceLeague(major);
    RaceRequests::OnRaceMyRank_REQ(major);
}

void UIEltRankReward::OnCreate() {
    UIElt::OnCreate();
    textRank = Any::Child<Text>(this, "Head/Text");
    // The order matters: a pair's place in `rewards` is also the index of its item in the tier's
    // `m_listItemInfo`.
    RegistRewardUI("");
    RegistRewardUI("Ex");
    objMyRank = Any::Child(this, "MyRank");
    textMyRank = Any::Child<Text>(this, "MyRank/Text");
    objMyRank->SetActive(false);
}

void UIEltRankReward::RegistRewardUI(const std::string& addName) {
    RewardUI reward{Any::Child<UIEltItemSlot>(this, "Reward" + addName, false),
                    Any::Child<Text>(this, "RewardName" + addName, false)};
    // A pair counts only if both parts exist, so a template without the "Ex" pair ends up with one
    // entry.
    if (!reward.slot || !reward.name) return;
    // Taken before `SetReward` can move the name, so that it can be put back later.
    reward.namePlace = reward.name->GetRect()->AnchoredPosition();
    rewards.push_back(reward);
}

void UIEltRankReward::SetObj(const ListItem& obj) { info = obj.As<Tier>(); }

void UIEltRankReward::Set() {
    // Rewards go first because `SetReward` turns the icons white; run after `SetRank`, it would
    // wipe the colour of the player's own tier.
    for (size_t i = 0; i < rewards.size(); ++i) SetReward(i);
    // The tier's dynamic type picks the ranking. In this one, a tier without `m_bRank` is measured
    // in percent, and a player without an entry counts as 0.
    if (const auto* world = dynamic_cast<const VDictWGPRewardInfo*>(info.get())) {
        const auto own = AccountData::WGPRankMgr().MyRank();
        return SetRank(info->m_nMinRank, info->m_nMaxRank, RankOf(own), !world->m_bRank, own ? own->m_nPercentRank : 0);
    }
    const bool isClan = dynamic_cast<const VDictCGPRewardInfo*>(info.get()) != nullptr;
    const auto own = isClan ? AccountData::CGPRankMgr().GetMyRank() : AccountData::RaceRankMgr().GetMyRank();
    SetRank(info->m_nMinRank, info->m_nMaxRank, RankOf(own), /*isPercent*/ false, -1);
}

void UIEltRankReward::SetReward(size_t index) {
    const auto& [slot, name, namePlace] = rewards[index];
    const auto hasReward = [this](size_t at) {
        // The bounds test comes first, so a list shorter than the row's slots counts as no reward,
        // just like an entry of type None.
        return at < info->m_listItemInfo.size() && info->m_listItemInfo[at].m_eType() != EItemType::None;
    };
    name->GetRect()->SetAnchoredPosition(namePlace);
    if (hasReward(index)) {
        const VItemInfo& item = info->m_listItemInfo[index];
        slot->Owner()->SetActive(true);
        name->Owner()->SetActive(true);
        slot->Bind(std::make_shared<VItemInfo>(item));
        slot->SetIconColor(Color::White);
        name->SetText(Data::GetItemName(item, /*addColor*/ false, /*showDeltaVal*/ false));
        return;
    }
    slot->Owner()->SetActive(false);
    // Only the first line says that there is no reward. Its name is not hidden anywhere here, so
    // it needs no switching on.
    if (index > 0) return name->Owner()->SetActive(false);
    name->SetText(STR::GRAY(STR::Get("UI_0176")));
    // Alone, the line stands where the middle of the two lines stands in the rows that have both.
    const float middle = rewards.size() > 1 && !hasReward(1) ? (namePlace.y + rewards[1].namePlace.y) / 2 : namePlace.y;
    // With names at (100, -10) and (100, -40) and no reward at all, the text goes to (60, -25). If
    // the second line has a reward, y stays at -10.
    name->GetRect()->SetAnchoredPosition({namePlace.x - EmptySlotWidth, middle});
}

void UIEltRankReward::SetRank(int minRank, int maxRank, int myRank, bool isPercent, int percentRank) {
    // Percentage tiers do not arm the flag, so they can take the mark only if no earlier tier has.
    if (!isPercent && minRank == 1) checkShowMyRank = true;
    const int own = isPercent ? percentRank : myRank;
    const std::string_view key = isPercent ? "UI_0174" : "UI_0120";
    // A maximum below 1 means an open tier. It asks for the mark whatever the player's rank is,
    // and gets it if no row above did.
    if (maxRank < 1) {
        textRank->SetText(STR::Get(isPercent && minRank > WholePercent ? "UI_0178" : "UI_0175"));
        return ShowMyRank(own, key);
    }
    // A range of places takes the language's own words around both ends: Chinese counts places as 第2~3名.
    textRank->SetText(isPercent || minRank == maxRank ? STR::Get(key, Large(maxRank))
                                                      : STR::Get("UI_RANK_RANGE", Large(minRank), Large(maxRank)));
    // The lower bound of 1 keeps a missing rank out: with a tier from 0 to 10, an own rank of 0
    // fails. Rank 7 in a tier from 4 to 10 passes.
    if (own >= std::max(1, minRank) && own <= maxRank) ShowMyRank(own, key);
}

void UIEltRankReward::ShowMyRank(int myRank, std::string_view strID) {
    // Rank 5 is marked in the tier from 4 to 10, which clears the flag; the open tier at the end
    // asks too and is turned away here.
    if (!std::exchange(checkShowMyRank, false)) return;
    objMyRank->SetActive(true);
    textRank->SetColor(OwnTier);
    for (const RewardUI& reward : rewards) {
        reward.slot->SetIconColor(OwnTier);
        reward.name->SetColor(OwnTier);
    }
    // A rank of 0 or less arrives only from an open tier, since closed ones demand at least 1.
    textMyRank->SetText(myRank <= 0 ? STR::Get("UI_0096") : STR::Get(strID, Large(myRank)));
    if (ownerList) ownerList->MoveScroll(GetIdx(), /*immediately*/ false);
}
