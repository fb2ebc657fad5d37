#include "story/PageTalkPlayer.h"

#include "account/AccountDataLevel.h"
#include "account/AccountDataStory.h"
#include "account/AffinityStory.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictNpc.h"
#include "data/DictTalkBox.h"
#include "data/DictTrack.h"
#include "data/STR.h"
#include "data/TextTools.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "modes/PageSelectCar.h"
#include "modes/PageSelectCarPolice.h"
#include "race/Handle.h"
#include "race/PageRace.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/UITutorialRace.h"
#include "startup/AssetMgr.h"
#include "startup/TrackDownloader.h"
#include "story/UICurtain.h"
#include "story/UIPortraitSkeletonCreator.h"
#include "story/UITalkBox.h"
#include "story/UITalkMini.h"
#include "ui/LobbyHooks.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/UITag.h"

REGISTER_COMPONENT(PageTalkPlayer, Page);

using namespace Tolvenmark;

namespace {

/// The group that teaches the race page's touches, which the race page must take while it plays.
constexpr int16_t RacePageTouchesGroup = 4;

bool IsPortraitAction(ETalkAction action) {
    return action == ETalkAction::In || action == ETalkAction::Look || action == ETalkAction::Talk;
}

/// A tag on a lobby tab that is not the one shown is out of sight, whatever its own state says.
bool OnAHiddenTab(Ref<UITag> uiTag) {
    const std::optional<LobbyTab> tab = Lobby::TabHolding(uiTag->Owner());
    return tab && *tab != Lobby::CurrentTab();
}

bool MayStart(Ref<UITag> uiTag) { return AssetMgr::obj && Page::Mgr() && (uiTag || !PageTalkPlayer::OnPlay()); }

/// The distance rule of the tutorial's drift talks: a text of metres, to be reached first; empty for any.
bool DriftMayStart(const VDictTalkGroup& group, bool distanceRule) {
    const std::string& filter = group.m_listTalks.front().m_strParam;
    if (filter.empty()) return true;
    if (!distanceRule) return false;
    const auto guide = World::FindFirst<UITutorialGuideRace>();
    const auto metres = TextTools::ToNumber<float>(filter);
    return guide && metres && guide->roundDistance() >= *metres;
}

bool InARaceWithItsCar() { return Race::single && Race::single->traceCar; }

Ref<PageTalkPlayer> OpenPlayer() { return PageMgr::Add<PageTalkPlayer>(); }

}  // namespace

void PageTalkPlayer::Describe(::Type<PageTalkPlayer>& type) {
    type.Field("uiBox", &PageTalkPlayer::uiBox)
        .Field("uiCurtain", &PageTalkPlayer::uiCurtain)
        .Field("uiMiniTalk", &PageTalkPlayer::uiMiniTalk)
        .Field("objGuideArrow", &PageTalkPlayer::objGuideArrow)
        .Field("objSkipButton", &PageTalkPlayer::objSkipButton)
        .Field("objFastPlay", &PageTalkPlayer::objFastPlay)
        .Field("imgCaptured", &PageTalkPlayer::imgCaptured)
        .Operation("OnEscape", &PageTalkPlayer::OnEscape);
}

bool PageTalkPlayer::OnFastPlay() {
    const Ref<PageTalkPlayer> page = Obj<PageTalkPlayer>();
    return page && page->m_fastPlay;
}

void PageTalkPlayer::OnCreate() {
    Page::OnCreate();
    uiBox->Init(this, [](bool repeat) { TouchNextTalk(repeat); });
    uiCurtain->Init(this);
    uiMiniTalk->Init(this);
    for (const Ref<SceneObject> child : Owner()->Children())
        if (child != uiBox->Owner()) child->SetActive(false);
}

void PageTalkPlayer::UpdateFocus() {
    Page::UpdateFocus();
    objSkipButton->SetActive(uiBox->Owner()->ActiveInHierarchy() && !m_fastPlay);
    if (uiCurtain->Owner()->ActiveInHierarchy()) uiCurtain->UpdateFocus();
    if (uiBox->Owner()->ActiveInHierarchy()) uiBox->UpdateFocus();
}

bool PageTalkPlayer::CheckStart(Ref<UITag> uiTag) {
    if (OnAHiddenTab(uiTag)) return false;
    return CheckStart(ETalkStartType::ObjectEnable, uiTag->tag, uiTag);
}

bool PageTalkPlayer::CheckStart(ETalkStartType eStartType, const std::string& param, Ref<UITag> uiTag) {
    // While a story plays no tutorial group starts, and while none does no story group.
    return AffinityStory::ActiveGroupID == -1 ? CheckStartTutorial(eStartType, param, uiTag)
                                              : CheckStartStory(eStartType, param, uiTag);
}

bool PageTalkPlayer::CheckStartTutorial(ETalkStartType eStartType, const std::string& param, Ref<UITag> uiTag) {
    if (!MayStart(uiTag)) return false;
    for (const VDictTalkGroup* group : Data::Talks().GetGroupsByFilter(eStartType, param)) {
        if (AccountData::Tutorial::CheckCompleted(group->m_sID)) continue;
        if (group->m_sReqLv > 0 && AccountData::Level() < group->m_sReqLv) continue;
        if (group->m_sPrevID > 0 && !AccountData::Tutorial::CheckCompleted(group->m_sPrevID)) continue;
        if (uiTag && OnPlay()) {
            uiTag->ReserveStart();
            continue;
        }
        if (eStartType == ETalkStartType::DriftStart && InARaceWithItsCar() &&
            !DriftMayStart(*group, /*distanceRule*/ true))
            continue;
        const Ref<PageTalkPlayer> player = OpenPlayer();
        if (!player) return false;
        if (const Ref<Page> race = Obj<PageRace>(); group->m_sID == RacePageTouchesGroup && race)
            race->raycaster.SetEnabled(true);
        player->StartTalkGroup(group->m_sID);
        return true;
    }
    return false;
}

bool PageTalkPlayer::CheckStartStory(ETalkStartType eStartType, const std::string& param, Ref<UITag> uiTag) {
    if (!MayStart(uiTag)) return false;
    for (const VDictStoryTalkGroup* group : Data::Talks().GetStoryGroupsByFilter(eStartType, param)) {
        if (group->m_sID != AffinityStory::ActiveGroupID) continue;
        if (uiTag && OnPlay()) {
            uiTag->ReserveStart();
            continue;
        }
        if (eStartType == ETalkStartType::DriftStart && InARaceWithItsCar() &&
            !DriftMayStart(*group, /*distanceRule*/ false))
            continue;
        const Ref<PageTalkPlayer> player = OpenPlayer();
        if (!player) return false;
        player->StartStoryGroup(group->m_sID, 0);
        return true;
    }
    return false;
}

void PageTalkPlayer::StartTalkGroup(int16_t groupID) {
    m_vDictTalkGroup = Data::Talks().GetTalkGroup(groupID);
    if (!m_vDictTalkGroup) {
        Log::Error("'m_vDictTalkGroup' is null! groupID: {}", groupID);
        return GiveUp();
    }
    m_curIdx = 0;
    m_queationRepeat = 0;
    Log::Info("{}", STR::GREEN(fmt::format("Start Talk - {}( id: {} )", m_vDictTalkGroup->m_strTalkTitle.Text(),
                                           m_vDictTalkGroup->m_sID)));
    PreCreatePortraits(0);
    AccountData::Tutorial::SetComplete(groupID);  // a group counts as done once it has started
    Start(ProcessTalk());
}

void PageTalkPlayer::StartStoryGroup(int16_t groupID, int32_t talkIdx) {
    m_vDictStoryTalkGroup = Data::Talks().GetStoryGroup(groupID);
    if (!m_vDictStoryTalkGroup) {
        Log::Error("'m_vDictStoryTalkGroup' is null! groupID: {}", groupID);
        AffinityStory::ReleaseStoryTalk();
        return GiveUp();
    }
    const Lines& lines = m_vDictStoryTalkGroup->m_listTalks;
    m_curIdx = talkIdx >= 0 && static_cast<size_t>(talkIdx) < lines.size() ? lines[talkIdx].m_sIdx - 1 : 0;
    m_queationRepeat = 0;
    PreCreatePortraits(m_curIdx);
    Log::Info("{}", STR::GREEN(fmt::format("Start Story - {}( id: {} )", m_vDictStoryTalkGroup->m_strTalkTitle.Text(),
                                           m_vDictStoryTalkGroup->m_sID)));
    Start(ProcessTalk());
}

void PageTalkPlayer::GiveUp() { PageMgr::Remove(Ref<Page>(this)); }

const VDictTalkGroup* PageTalkPlayer::PlayingGroup() const {
    return m_vDictStoryTalkGroup ? m_vDictStoryTalkGroup : m_vDictTalkGroup;
}

const PageTalkPlayer::Lines& PageTalkPlayer::PlayingLines() const {
    static const Lines none;
    return PlayingGroup() ? PlayingGroup()->m_listTalks : none;
}

void PageTalkPlayer::PreCreatePortraits(size_t from) const {
    const Lines& lines = PlayingLines();
    for (size_t i = from; i < lines.size(); ++i) {
        if (!IsPortraitAction(lines[i].m_eAction())) continue;
        const VDictNpcInfo* npc = Data::Npcs().GetNpc(static_cast<int16_t>(lines[i].WholeParam()));
        if (npc && !UIPortraitSkeletonCreator::ContainsSkeleton(npc->m_strIcon))
            UIPortraitSkeletonCreator::AddCreatedSkeleton(npc->m_strIcon);
    }
}

void PageTalkPlayer::TouchNextTalk(bool repeat) {
    const Ref<PageTalkPlayer> page = Obj<PageTalkPlayer>();
    if (!page) return;
    if (repeat) {
        if (page->m_queationRepeat > 0)
            page->m_curIdx = page->m_queationRepeat;
        else
            PageMgr::Remove(Ref<Page>(page));
    }
    page->m_touchState.Touched();
}

void PageTalkPlayer::OnEscape() {
    if (waitForMsgBox || !PlayingGroup()) return;
    if (PlayingGroup()->m_bExistCurtainOrTalk && !m_fastPlay) {
        const char* question = PlayingGroup()->m_bSkipableGroup ? "UI_0113" : "UI_0112";
        Start(WaitForMsgBox(STR::Get(question), [self = Ref<PageTalkPlayer>(this)] {
            if (self) self->ConfirmSkip();
        }));
    } else if (!Race::single) {
        Start(WaitForMsgBox("TEXT_EXIT_APP", [] { Page::ExitApp(); }));
    } else {
        Start(WaitForMsgBox("UI_0111", [] { PageRace::ExitRace(); }));
    }
}

Routine PageTalkPlayer::WaitForMsgBox(std::string desc, std::function<void()> yesFunc) {
    if (waitForMsgBox) co_return;
    waitForMsgBox = true;
    raycaster.Backup();
    const Ref<PageMsgBox> box = PageMgr::AddHighPriorityMsgBox();
    if (box) {
        box->SetYesNo("TEXT_CINDER_VAULT", desc, std::move(yesFunc));
        box->RemoveShadowCloser();
        box->Owner()->AddComponent<HandleHolder>();
    }
    while (box) co_await NextFrame();
    raycaster.RollBack();
    waitForMsgBox = false;
}

void PageTalkPlayer::ConfirmSkip() {
    PageMgr::Remove<PageMsgBox>();
    m_fastPlay = true;
    uiBox->TalkImmediate();
    if (!AwaitsAnAnswer()) m_touchState.Touched();  // a question waits for its answer in fast play too
    objFastPlay->SetActive(true);
    objSkipButton->SetActive(false);
}

bool PageTalkPlayer::AwaitsAnAnswer() const {
    const Lines& lines = PlayingLines();
    if (m_curIdx < 0 || static_cast<size_t>(m_curIdx) >= lines.size()) return false;
    const ETalkAction action = lines[m_curIdx].m_eAction();
    return action == ETalkAction::TalkQuestion || (action == ETalkAction::AffinityRace && IsActiveStory());
}

void PageTalkPlayer::TouchStoryMission(bool isAcceptRace) {
    const Ref<PageTalkPlayer> page = Obj<PageTalkPlayer>();
    if (!page) return;
    if (!isAcceptRace) {
        AffinityStory::ReleaseStoryTalk();
        return PageMgr::Remove(Ref<Page>(page));
    }
    const Lines& lines = page->PlayingLines();
    if (page->m_curIdx < 0 || static_cast<size_t>(page->m_curIdx) >= lines.size()) return;
    const VDictTalkInfo& line = lines[page->m_curIdx];
    PageMgr::Remove(Ref<Page>(page));
    AffinityStory::ActiveIdxOnGroup = static_cast<int16_t>(line.m_sIdx - 1);

    const VDictAffinityMissionInfo* mission = Data::Affinity().GetMissionInfo(static_cast<int16_t>(line.WholeParam()));
    if (!mission) return Log::Error("Not Found Story Mission index : {}", line.WholeParam());
    const VDictTrackInfo* track = Data::Track().GetTrackInfo(mission->m_sTrackID);
    if (!track) return Log::Error("Story mission {} names no track", mission->m_sID);
    const auto weather = static_cast<ETrackDifficulty>(mission->m_byWeather);
    const bool night = weather == ETrackDifficulty::Night || weather == ETrackDifficulty::NightRain;
    const std::string bundle = track->m_strIcon + (night ? "(night)" : "");
    const VDictAffinityMissionInfo copy = *mission;
    if (TrackDownloader::ContinueOrDownload(bundle, [copy] { OnStartMissionRace(copy); })) OnStartMissionRace(copy);
}

void PageTalkPlayer::OnStartMissionRace(const VDictAffinityMissionInfo& mission) {
    if (mission.m_sCarID != -1) return Race::StartStoryRace(mission.m_sID);
    switch (static_cast<ERaceType>(mission.m_byRaceType)) {
        case ERaceType::SupportPolice:
            return PageMgr::AddAsync("PageSelectCarPolice", /*itsPage*/ true, [mission] {
                if (const auto police = Obj<PageSelectCarPolice>()) police->SetStoryRace(mission);
            });
        case ERaceType::Normal:
            if (const auto select = PageMgr::Add<PageSelectCar>()) select->SetStoryRace(mission);
            return;
        default: return;
    }
}
