/*
 * Describes races and carries the description across a scene load. Each starter goes through
 * Launch, which puts a new RaceInfo in the static raceStartInfo, lets a lambda fill it in and then
 * loads the track's scene. The Race component created there takes the description over in
 * OnCreate, derives its weather and mode flags from it, and starts the set-up routine in OnBegin.
 * A start that is refused clears the pending description and shows a message, and OnDispose resets
 * what would outlast the race.
 */
#include "race/Race.h"

#include "account/AccountDataClanRaces.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataOwned.h"
#include "account/AffinityStory.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictGrandPrix.h"
#include "data/DictSupportPolice.h"
#include "data/DictTrack.h"
#include "data/LocalSetting.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Random.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "fx/CriminalCarHP.h"
#include "fx/IntroduceTag.h"
#include "fx/Laps.h"
#include "fx/MagnetOff.h"
#include "fx/NameTapes.h"
#include "fx/TitleMsg.h"
#include "net/VP2PClient.h"
#include "race/DropItemMgr.h"
#include "race/GoldMeasure.h"
#include "race/Handle.h"
#include "race/Headup.h"
#include "race/HudPanels.h"
#include "race/Minimap.h"
#include "race/RaceGauges.h"
#include "race/RaceInfo.h"
#include "race/RaceScreenHooks.h"
#include "race/RacerList.h"
#include "race/RecordTime.h"
#include "race/TrackCamera.h"
#include "race/TutoHandle.h"
#include "ui/Art.h"
#include "ui/PageHooks.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/PlatformHooks.h"
#include "ui/SceneHooks.h"
#include "ui/SysMsgMgr.h"
#include "ui/tween/UITween.h"
#include "wire/CarRecords.h"
#include "wire/ModeRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(Race, Component);

namespace {

/// Before the page manager, which asks whether a race is running as it is created.
constexpr int OrderKey = -350;
constexpr int LoadingPictures = 5;
/// Slow motions of rolls and tags that may overlap, so that the race makes room for them before its frames.
constexpr size_t LimitedTimersAtOnce = 4;
constexpr float ClanBattleAILevelMin = 0.5f;

// These statics outlast a single Race, and OnDispose leaves them alone, so a reset of the world
// has to clear them. The indices return to -1, the value that marks them as not drawn yet.
const OnWorldReset forgetRaces([] {
    Race::raceStartInfo = nullptr;
    Race::escapeCarRaceInfo = {};
    Race::replayList.clear();
    Race::raceMusic = Race::idxSoundStartBoost = Race::idxSoundFinish = Race::idxSoundOverTaking = -1;
});

// Turns a missing table row into an exception, so a starter's lambda can stop halfway.
// std::invalid_argument is a std::logic_error, which is the type that Launch catches.
template <class Row>
const Row& Required(const Row* row, std::string_view what) {
    if (!row) throw std::invalid_argument(fmt::format("there is no such {}", what));
    return *row;
}

void Refuse(const std::string& textKey) {
    // Cleared before the box is added, so IsNullRaceStartInfo is true again even if no box comes
    // back.
    Race::raceStartInfo = nullptr;
    if (const auto box = PageMgr::Add<PageMsgBox>()) box->SetConfirm("TEXT_CINDER_VAULT", textKey);
}

/// A description that cannot be filled in must not stay pending: that would disable every start button.
void Launch(ERaceType type, const std::function<void(RaceInfo&)>& describe) {
    // The description is pending while it is being filled in, and the lambda writes straight into
    // the shared object.
    Race::raceStartInfo = std::make_shared<RaceInfo>(type);
    try {
        describe(*Race::raceStartInfo);
    } catch (const std::logic_error& error) {
        Log::Error("Can not start the {} race: {}", EnumName(type), error.what());
        return Refuse("UI_RACE_CANNOT_START");
    }
    Race::LoadRaceScene();
}

// Serves both PvP starters, which differ in the race type alone. The track comes from the
// account's PvP data and the racers from the peers, so no AI range is set.
void DescribePvP(RaceInfo& info) {
    info.SetTrack(AccountData::PVPTrackID(), AccountData::PVPTrackDiff());
    info.SetRacerP2P();
}

}  // namespace

void Race::Describe(Type<Race>& type) {
    type.Order(OrderKey);
    type.Field("cam", &Race::cam).Field("handle", &Race::handle).Field("btnMenu", &Race::btnMenu);
    type.Field("laps", &Race::laps).Field("record", &Race::record).Field("booster", &Race::booster);
    type.Field("position", &Race::position).Field("grandprixPos", &Race::grandprixPos);
    type.Field("racerList", &Race::racerList).Field("suggestPanel", &Race::suggestPanel);
    type.Field("minimap", &Race::minimap).Field("nameTapes", &Race::nameTapes);
    type.Field("headup", &Race::headup).Field("rivalA", &Race::rivalA).Field("rivalB", &Race::rivalB);
    type.Field("titleTiny", &Race::titleTiny).Field("titleHuge", &Race::titleHuge);
    type.Field("introduce", &Race::introduce).Field("introduceTag", &Race::introduceTag);
    type.Field("trackDiffIcon", &Race::trackDiffIcon).Field("trackName", &Race::trackName);
    type.Field("dropitems", &Race::dropitems).Field("magnetOff", &Race::magnetOff);
    type.Field("goldMeasure", &Race::goldMeasure).Field("goldCarMeasure", &Race::goldCarMeasure);
    type.Field("criminalCarHP", &Race::criminalCarHP).Field("distance", &Race::distance);
    type.Field("sysMsgMgr", &Race::sysMsgMgr);
}

void Race::StartTutorial() {
    OnPlatform::FirstTimeExperience("StartTutorialRace");
    Launch(ERaceType::Tutorial, [](RaceInfo& info) {
        info.SetTrack(Data::Track().GetTrackInfo(ETrackType::Tutorial), ETrackDifficulty::Day);
        info.SetAILevel(Data::Static().m_fTutorialAILevelMin, Data::Static().m_fTutorialAILevelMax);
        // The tutorial names its car by uid, the first in the list, where other starters call
        // SetRacer without an argument. If at() finds the list empty and throws, Launch refuses
        // the race.
        info.SetRacer(AccountData::CarList().at(0)->m_nUID);
    });
}

void Race::StartRace(int16_t trackID, ETrackDifficulty diff, ERaceBonusType bonusCarType, int16_t bonusCarCnt,
                     int32_t groundGold, int32_t groundBlue, int16_t sSuggestID, int32_t nSuggestValue,
                     const std::vector<float>& bestLapTime) {
    Launch(ERaceType::Normal, [&](RaceInfo& info) {
        info.SetTrack(trackID, diff);
        info.SetRacer();
        info.SetBonusinfo(bonusCarType, bonusCarCnt, groundGold, groundBlue);
        info.thunderCar = true;
        info.SetTraffic(-1);
        info.suggestID = sSuggestID;
        info.suggestGoalVal = nSuggestValue;
        info.bestLapTime = bestLapTime;
        // The forced flag wins over the player's setting. With the flag off, a stored 0 or no
        // stored value gives no ghost, and any other value gives a third-party one. OnDispose
        // clears the flag, so it does not carry over into a later race.
        const bool withGhost = forceReplayThirdParty || LocalSetting::GetInt(LSType::GhostType, 0) != 0;
        info.replayUsage = withGhost ? ReplayUsage::ThirdParty : ReplayUsage::None;
    });
}

void Race::StartReplay(int16_t trackID, ETrackDifficulty diff) {
    Launch(ERaceType::Normal, [&](RaceInfo& info) {
        info.SetTrack(trackID, diff);
        // The type is the same as for a normal race; Exclusive is what marks this one as a replay.
        // No racer, bonus or traffic is described here.
        info.replayUsage = ReplayUsage::Exclusive;
    });
}

void Race::StartGrandPrix(int64_t gpUID) {
    Launch(ERaceType::GrandPrix, [&](RaceInfo& info) {
        const VGPInfo& grandPrix = Required(AccountData::GetGPInfo(gpUID).get(), "grand prix");
        // The account's entry gives the track and the level number, and the level's row gives the
        // AI range. If either is missing, the race is refused before the scene loads.
        const VDictGPInfo& level = Required(Data::GrandPrix().GetGPInfo(grandPrix.m_sLV), "level");
        info.SetTrack(grandPrix.m_sTrackID, ETrackDifficulty{grandPrix.m_byTrackDiff});
        info.SetAILevel(level.m_fAILevelMin, level.m_fAILevelMax);
        info.SetRacer();
    });
}

void Race::StartWorldGrandPrix(const std::vector<float>& bestLapTime) {
    Launch(ERaceType::WorldGrandPrix, [&](RaceInfo& info) {
        info.SetTrack(AccountData::WGPTrackID(), AccountData::WGPTrackDiff());
        info.SetAILevel(Data::Static().m_fWGPAILevelMin, Data::Static().m_fWGPAILevelMax);
        info.SetRacer();
        info.bestLapTime = bestLapTime;
    });
}

void Race::StartPVPRace() { Launch(ERaceType::PvP, DescribePvP); }

void Race::StartPVPTagRace() { Launch(ERaceType::PvPTag, DescribePvP); }

void Race::StartClanGrandPrix() {
    Launch(ERaceType::ClanGrandPrix, [](RaceInfo& info) {
        const VDictCGPInfo& level = Required(Data::GrandPrix().GetCGPInfo(AccountData::CGPLevel()), "level");
        info.SetTrack(AccountData::CGPTrackID(), AccountData::CGPTrackDiff());
        info.SetAILevel(level.m_fAILevelMin, level.m_fAILevelMax);
        info.SetRacer();
    });
}

void Race::StartClanBattle() {
    RaceScreenHooks::lastClanBattle = true;
    Launch(ERaceType::ClanBattle, [](RaceInfo& info) {
        info.SetTrack(AccountData::ClanBattleTrackID(), AccountData::ClanBattleTrackDiff());
        // The AI range is fixed here at 0.5 to 1, where the clan grand prix reads its range from a
        // level row. The replay usage does not depend on the player's ghost setting either.
        info.SetAILevel(ClanBattleAILevelMin, 1);
        info.SetRacer();
        info.replayUsage = ReplayUsage::ThirdParty;
    });
}

void Race::StartSupportPolice(int16_t policeID) {
    Launch(ERaceType::SupportPolice, [&](RaceInfo& info) {
        const VDictSupportPoliceInfo& stage = Required(Data::SupportPolice().GetPoliceInfo(policeID), "stage");
        SetSupportPoliceInfo(stage);
        // The stage's row gives the track, but the time of day is drawn: 0 means Day and anything
        // else Night. The same stage can therefore look different on the next try.
        info.SetTrack(stage.m_sTrackID, Random::Range(0, 2) == 0 ? ETrackDifficulty::Day : ETrackDifficulty::Night);
        info.SetTraffic(-1);
        info.SetRacer();
        info.SetCriminal(stage.m_sNpcID);
    });
}

void Race::StartStoryRace(int16_t id) {
    AffinityStory::UpdateLastSelectedCharacterID();
    // The lambda replaces the whole RaceInfo with one built from the mission, so the Normal passed
    // to Launch matters for the error log and not for the race.
    Launch(ERaceType::Normal,
           [&](RaceInfo& info) { info = RaceInfo(Required(Data::Affinity().GetMissionInfo(id), "mission")); });
}

// Needs a pending description, since the scene's name is read from it. The check for a PvP wait
// comes after the description has been filled in, so refusing here also has to discard it, which
// Refuse does.
void Race::LoadRaceScene() {
    if (PageOf::PvpWaiting()) return Refuse("UI_0612");

    // A draw of -1 stands for the main title; 3, for example, loads "subtitle3".
    const int picture = Random::Range(-1, LoadingPictures);
    SceneChange::EnterTheRace("Track" + raceStartInfo->GetSceneName(),
                              Art::Texture(picture < 0 ? "maintitle" : fmt::format("subtitle{}", picture)));
}

void Race::OnCreate() {
    // Published first, so that other components can find the race through it from here on.
    single = this;
    // This is a static, so the value left by the last race would otherwise carry over into this
    // one.
    DropItemFly::next_end_time = 0;
    limitedTimer.reserve(LimitedTimersAtOnce);
    // Takes the description and clears the pending slot in one step, so it serves one race and the
    // next start finds the slot empty.
    if (raceStartInfo) curRaceInfo = std::exchange(raceStartInfo, nullptr);
    // With no description the flags below are left as they are and curRaceInfo stays null, a case
    // that OnAppPause also tests for.
    if (!curRaceInfo) return;

    // The rest of the scene dresses itself for the race as it begins, before the set-up has come that far.
    isNight = curRaceInfo->IsNight();
    isRainy = curRaceInfo->IsRainy();
    isPoliceSupport = curRaceInfo->type == ERaceType::SupportPolice;
    enableCinema = !curRaceInfo->isP2PRace();
}

void Race::OnBegin() { Start(SetUp()); }

// Undoes what is kept outside this object and would otherwise reach the lobby or the next race:
// the steering input, the replay lists, the time scale, the network link and the car templates.
void Race::OnDispose() {
    TutoHandle::Input::Reset();
    // Code that outlives the race, such as the page manager's idle check, tests this for null
    // before it touches the handle.
    single = nullptr;
    forceReplayThirdParty = false;
    curReplays.clear();
    clanRaceReplayList.clear();
    // A slow motion or a stop may still be in force when the race is left, and it would go on in
    // the next scene.
    Time::SetScale(1);
    VP2PClient::Obj().Shutdown();
    Art::ReleaseCarTemplates();
}
