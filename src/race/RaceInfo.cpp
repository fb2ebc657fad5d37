/*
 * Builds the setup of one race, fills its grid with cars and answers questions about its type and
 * progress. Track, difficulty, laps, AI levels and traffic are to be set first, because filling
 * the grid reads several of them. The grid is a list of slots: the player's cars take the first
 * ones and computer rivals the rest, while a P2P race takes its slots from the users of the room.
 * During the race, hits add to counters kept beside the setup, and the report of the finish reads
 * them. Many answers also depend on the account's state or on whether a story mission is attached.
 */
#include "race/RaceInfo.h"

#include "account/AccountDataDaily.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataLevel.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataPvp.h"
#include "account/PVPUserManager.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictCar.h"
#include "data/DictNpc.h"
#include "data/DictSupportPolice.h"
#include "data/DictTrack.h"
#include "data/LocalSetting.h"
#include "data/RaceSizes.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "race/DropItem.h"
#include "race/Race.h"
#include "race/RaceScreenHooks.h"
#include "race/Racer.h"
#include "race/UIRaceSuggest.h"

using namespace Tolvenmark;

namespace {

using Identity = CarDriving::Identity;

// Counted from 0, so the criminal is the fourth entry of the grid and the other rivals of a chase
// are police cars.
constexpr int CriminalSlot = 3;
constexpr int16_t PoliceCarID = 21, PoliceColorID = 20;
constexpr int16_t TutorialCarID = 33, TutorialColorID = 1;
/// Outside normal races, rivals are drawn from a slice of the cars as narrow as if there were this many tracks.
constexpr int GrandPrixCarWindow = 30;
/// The factors of a rival at the very back of a normal race; the one at the front has 1.
constexpr float SlowestSpeedRatio = 0.7f, SlowestOtherRatio = 0.85f;
/// Keeps an ability of 0 from reading as "not set".
constexpr float AbilityNudge = 0.001f;

// The default of -1 stands for a slot in which no car has been chosen; SetRacer() leaves such
// slots out.
int64_t SelectedCar(ERaceType type, int slot) {
    return LocalSetting::GetLong(LSType::SelectedCar, -1, ToInt(type), slot);
}

// Fills the account's virtual car with the mission's car in a random colour and returns the UID
// that stands for it. MakeOwnRacer writes to the same virtual car for the tutorial.
int64_t BorrowCar(const VDictAffinityMissionInfo& mission) {
    const VDictCarInfo* row = Data::Car().GetCarInfo(mission.m_sCarID);
    if (!row) throw std::invalid_argument(fmt::format("Invalid CarID : {}", mission.m_sCarID));

    // Scales one stat by the mission's ratio and rounds down: 25 at a ratio of 0.7 is 17.5 and
    // becomes 17.
    const auto share = [&](ECarBaseStatType stat) {
        return static_cast<int16_t>(Math::FloorToInt(row->m_vUpgCarAbility.Get(stat) * mission.m_fAbilityRatio));
    };
    using enum ECarBaseStatType;
    AccountData::SetVirtualCarInfo(row->m_sID, Data::Car().GetRandomCarColorID(row->m_sID, false, -1), share(Speed),
                                   share(Accel), share(Handle), share(Power));
    return AccountData::VIRTUAL_CAR_UID;
}

/// -1 where the list ends early.
int16_t Listed(const std::vector<int16_t>& ids, int index) {
    // The index can be -1: rivals ask for slot - 1, and slot 0 is a rival when the player brings
    // no car.
    return index >= 0 && index < std::ssize(ids) ? ids[index] : -1;
}

}  // namespace

// The mission is kept by pointer and read again when rivals are made and the finish is judged, so
// it must outlive this object.
RaceInfo::RaceInfo(const VDictAffinityMissionInfo& info)
    : RaceRules{.type = ERaceType{info.m_byRaceType}}, storyMissionInfo(&info) {
    // The order matters. SetTrack writes the track's own lap count, which the mission's then
    // replaces, and it stores the difficulty that SetTraffic needs. SetRacer comes last because
    // making the rivals reads what was set before.
    SetTrack(info.m_sTrackID, ETrackDifficulty{info.m_byWeather});
    maxLaps = info.m_sLap;
    SetAILevel(info.m_fAILevelMin, info.m_fAILevelMax);
    SetTraffic(info.m_sTrafficCount);
    if (type == ERaceType::SupportPolice) SetCriminal(info.m_sNpcID);
    // A car ID of -1 lets the player drive the car selected for this race type; any other ID lends
    // the mission's car.
    SetRacer(info.m_sCarID == -1 ? SelectedCar(type, 0) : BorrowCar(info));
}

void RaceInfo::SetTrack(int16_t id, ETrackDifficulty diff) { SetTrack(Data::Track().GetTrackInfo(id), diff); }

void RaceInfo::SetTrack(const VDictTrackInfo* info, ETrackDifficulty diff) {
    if (!info) throw std::invalid_argument("there is no such track");
    trackInfo = info;
    trackName = info->m_strIcon;
    difficulty = diff;
    reverseTrack = info->m_bReverse;
    maxLaps = info->m_byLap;
    // For other kinds of track the ratio keeps its former value, 1 by default. MakeRival uses it
    // for the rivals of a normal race outside the story.
    if (info->m_eType() == ETrackType::NormalRace) trackRatio = Data::Track().GetTrackRatio(info->m_sID, diff);
}

void RaceInfo::SetAILevel(float min, float max) {
    // Clamped because MakeRival interpolates between the two to get an ability from 0 to 1.
    aiLevelMin = Math::Clamp01(min);
    aiLevelMax = Math::Clamp01(max);
}

void RaceInfo::SetTraffic(int count) {
    // Reads the difficulty, so it has to run after SetTrack. The night ratio applies to an
    // explicit count as well as to the usual one, and the result is rounded up: 5 cars at a ratio
    // of 0.5 become 3.
    trafficCarCnt = count == -1 ? Data::Static().m_nTrafficCount : count;
    if (IsNight()) trafficCarCnt = Math::CeilToInt(trafficCarCnt * Data::Static().m_fTrafficRatioInNight);
}

void RaceInfo::SetCriminal(int16_t npcID) {
    criminalProfile = npcID;
    // The ID is stored in any case, but an unknown NPC leaves the name as it was.
    if (const VDictNpcInfo* npc = Data::Npcs().GetNpc(npcID)) criminalName = npc->m_strFullName.Text();
}

void RaceInfo::SetBonusinfo(ERaceBonusType bonusType, int16_t count, int gold, int blue) {
    bonusCarType = bonusType;
    bonusCarCnt = count;
    groundGold = gold;
    groundBlue = blue;
}

// Gives the size of the grid, or with `onlyMine` the number of slots the player may fill. The PvP
// sizes follow the users now in the room, so the value can change as they come and go.
int RaceInfo::GetMaxRacer(ERaceType type, bool onlyMine) {
    switch (type) {
        case ERaceType::GrandPrix:
        case ERaceType::ClanGrandPrix: return onlyMine ? RaceSizes::GrandPrixTeam : RaceSizes::GrandPrixField;
        case ERaceType::WorldGrandPrix:
            return onlyMine                                ? RaceSizes::GrandPrixTeam
                   : AccountData::IsWGPRaceWithAllMyCars() ? RaceSizes::GrandPrixField
                                                           : RaceSizes::RelayField;
        case ERaceType::PvP: return onlyMine ? 1 : AccountData::PVPUsers().userCount();
        case ERaceType::PvPTag:
            return onlyMine ? RaceSizes::TagTeam : AccountData::PVPUsers().userCount() * RaceSizes::TagTeam;
        case ERaceType::SupportPolice: return onlyMine ? 1 : RaceSizes::ChaseField;
        case ERaceType::ClanBattle: return 1;
        default: return onlyMine ? 1 : RaceSizes::UsualField;
    }
}

int RaceInfo::GetMaxRacer(bool onlyMine) const {
    // A story sets its own field, the player plus the mission's rivals: 4 others make 5 slots. A
    // story's chase keeps the fixed size of a chase, since its roles depend on the slot.
    if (!isStoryRace() || type == ERaceType::SupportPolice) return GetMaxRacer(type, onlyMine);
    return onlyMine ? 1 : storyMissionInfo->m_byOtherRacerCount + 1;
}

void RaceInfo::SetRacer() {
    std::vector<int64_t> cars;
    for (int slot = 0; slot < GetMaxRacer(/*onlyMine*/ true); ++slot)
        if (const int64_t uid = SelectedCar(type, slot); uid != -1) cars.push_back(uid);
    // The entry page shows the driven car in its last slot.
    if (!isTagRace()) std::ranges::reverse(cars);
    // Slot 0 is the one the player controls, hence the reversal above. In a tag race the order of
    // selection is kept, as it is the order in which the cars take over.
    SetRacer(cars);
}

void RaceInfo::SetRacer(const std::vector<int64_t>& selCarList) {
    const int own = static_cast<int>(selCarList.size());
    // A grand prix keeps the number of rivals fixed and shrinks with a smaller team: with a field
    // of 8 and a team of 3, two own cars would make 2 + 8 - 3 = 7 slots. In the other types the
    // field is fixed, and rivals fill the slots that the player's cars leave.
    const int count =
        type == ERaceType::GrandPrix ? own + RaceSizes::GrandPrixField - RaceSizes::GrandPrixTeam : GetMaxRacer(false);
    racer.assign(count, nullptr);

    // Takes the colour of the player's first car, so that random rival colours can avoid it.
    int16_t avoidColorID = -1;
    for (int slot = 0; slot < count; ++slot) {
        racer[slot] = std::make_shared<Racer>();
        if (slot < own) {
            MakeOwnRacer(slot, selCarList[slot]);
            if (avoidColorID == -1) avoidColorID = racer[slot]->GetCarColorID();
        } else {
            MakeRival(slot, avoidColorID);
        }
    }
}

// `slot` also decides the role, so the slots must be filled in ascending order: a tag car links to
// the one before it.
void RaceInfo::MakeOwnRacer(int slot, int64_t uid) {
    Racer& own = *racer[slot];
    if (type == ERaceType::Tutorial) {
        // The tutorial ignores the car passed in and drives a fixed one with fixed stats.
        AccountData::SetVirtualCarInfo(TutorialCarID, TutorialColorID, /*speed*/ 25, /*accel*/ 15, /*handle*/ 10,
                                       /*power*/ 10);
        uid = AccountData::VIRTUAL_CAR_UID;
    }
    own.SetCarUID(uid);
    // Each car of the relay waits for the one in the slot before; the first waits for nobody.
    if (isTagRace() && slot < RaceSizes::GrandPrixTeam) {
        own.tagNumber = slot;
        if (slot > 0) own.waitOwnerForTagin = racer[slot - 1];
    }
    own.identity = slot == 0 ? Identity::Control : Identity::AI;
}

// Gives the rival its role, its strength and its looks. In a chase all of these come from the
// stage or from constants, and the function returns before the general rules below.
void RaceInfo::MakeRival(int slot, int16_t avoidColorID) {
    Racer& rival = *racer[slot];
    rival.identity = Identity::AI;
    rival.speedRatio = rival.anotherRatio = 1;

    if (type == ERaceType::SupportPolice) {
        const VDictSupportPoliceInfo* stage = Race::SupportPoliceInfo();
        if (!stage) throw std::invalid_argument("the chase has no stage");
        rival.AIAbilityRatio = stage->m_fAILevel + AbilityNudge;
        if (slot != CriminalSlot) return rival.SetCarID(PoliceCarID, PoliceColorID, /*myTeam*/ false);
        rival.identity = Identity::Criminal;
        return rival.SetCarID(stage->m_sCarID, stage->m_sCarColorID, /*myTeam*/ false);
    }

    float ability = 0;
    int window = GrandPrixCarWindow;
    if (type == ERaceType::Normal) {
        // Grows with the slot and reaches 1 at the last one. In a field of 4, slot 1 gets 2 / 4 =
        // 0.5, which makes speedRatio 0.85 and anotherRatio 0.925.
        const float toFront = static_cast<float>(slot + 1) / static_cast<float>(racer.size());
        ability = isStoryRace() ? Math::Lerp(storyMissionInfo->m_fAILevelMin, storyMissionInfo->m_fAILevelMax, toFront)
                                : Data::GetAIAbilityRatio(trackRatio, AccountData::LevelRatio());
        rival.speedRatio = Math::Lerp(SlowestSpeedRatio, 1, toFront);
        rival.anotherRatio = Math::Lerp(SlowestOtherRatio, 1, toFront);
        window = static_cast<int>(Data::Track().GetTrackList(ETrackType::NormalRace).size());
    } else {
        // At least 1, so that a field of a single car does not divide by zero.
        const int lastSlot = std::max(1, GetMaxRacer(false) - 1);
        ability = Math::Lerp(aiLevelMin, aiLevelMax, static_cast<float>(slot) / static_cast<float>(lastSlot));
    }
    rival.AIAbilityRatio = ability + AbilityNudge;

    // The mission's lists hold rivals only, so slot 1 reads entry 0.
    int16_t carID = isStoryRace() ? Listed(storyMissionInfo->m_listOtherCarIDs, slot - 1) : -1;
    // A listed colour is used only with a listed car, because colour IDs are chosen per car.
    // Whatever is still -1 is drawn at random below.
    int16_t colorID = carID != -1 ? Listed(storyMissionInfo->m_listOtherCarColorIDs, slot - 1) : -1;
    if (carID == -1) carID = Data::Car().GetRandomCarID(/*isTraffic*/ false, ability, window);
    if (colorID == -1) colorID = Data::Car().GetRandomCarColorID(carID, /*isTraffic*/ false, avoidColorID);
    rival.SetCarID(carID, colorID, /*myTeam*/ false);
}

// Each user owns `team` slots in a row: with teams of 3, slot 4 is the second car of user 1. A
// slot without a user stays null, so readers of the grid must check for that.
void RaceInfo::SetRacerP2P() {
    const int team = AccountData::NormalPVP() ? 1 : RaceSizes::TagTeam;
    racer.assign(GetMaxRacer(false), nullptr);
    for (int slot = 0; slot < std::ssize(racer); ++slot) {
        const auto member = AccountData::PVPUsers().GetUserForInitRacer(slot / team);
        if (!member) continue;

        racer[slot] = std::make_shared<Racer>();
        racer[slot]->SetP2PHostID(*member, slot % team, /*skipNetInfo*/ false);
        if (slot % team > 0) racer[slot]->waitOwnerForTagin = racer[slot - 1];
        Log::Info("[{}] {} as {}", member->m_nHostID, member->m_strNick, EnumName(racer[slot]->identity));
    }
}

// Turns a mission into a stage of the same form as the table's, so that a story's chase can run by
// the same rules. The first listed car and colour are used, and an empty list means a random pick.
VDictSupportPoliceInfo RaceInfo::MakePoliceInfo(const VDictAffinityMissionInfo& missionInfo) {
    const DictCar& cars = Data::Car();
    VDictSupportPoliceInfo stage;
    stage.m_sTrackID = missionInfo.m_sTrackID;
    stage.m_fAILevel = missionInfo.m_fAILevelMin;
    stage.m_sCarID = missionInfo.m_listOtherCarIDs.empty() ? cars.GetRandomCarID(false, stage.m_fAILevel, 1)
                                                           : missionInfo.m_listOtherCarIDs.front();
    stage.m_sCarColorID = missionInfo.m_listOtherCarColorIDs.empty()
                              ? cars.GetRandomCarColorID(stage.m_sCarID, false, -1)
                              : missionInfo.m_listOtherCarColorIDs.front();

    const DictSupportPolice& stages = Data::SupportPolice();
    if (stage.m_sCarColorID == -1 && !stages.m_dicSupportPolice.empty()) {
        // The remainder plus 1 gives an ID from 1 to the number of stages: mission 12 with 5
        // stages takes the colour of stage 12 % 5 + 1 = 3. The same mission thus gets the same
        // colour each time.
        const auto id = static_cast<int16_t>(missionInfo.m_sID % std::ssize(stages.m_dicSupportPolice) + 1);
        if (const VDictSupportPoliceInfo* model = stages.GetPoliceInfo(id)) stage.m_sCarColorID = model->m_sCarColorID;
    }

    stage.m_fPower = missionInfo.m_fPower;
    stage.m_fHP = missionInfo.m_fHP;
    stage.m_sNpcID = missionInfo.m_sNpcID;
    // The mission's condition is an abalone count here, whereas FinishStory reads it as the worst
    // rank that passes.
    stage.m_byAbaloneCount = static_cast<uint8_t>(missionInfo.m_sCondition);
    stage.m_nLimitTime = missionInfo.m_nLimitTime;
    return stage;
}

bool RaceInfo::isTagRace() const {
    return type == ERaceType::PvPTag || (type == ERaceType::WorldGrandPrix && !AccountData::IsWGPRaceWithAllMyCars());
}

bool RaceInfo::isRaceWithAllMyCars() const {
    return type == ERaceType::GrandPrix || type == ERaceType::ClanGrandPrix ||
           (type == ERaceType::WorldGrandPrix && AccountData::IsWGPRaceWithAllMyCars());
}

bool RaceInfo::isFinished() const {
    const Race* race = Race::single.Get();
    if (!race) return false;
    // Laps count from 1, so a race of 3 laps is over once the traced car's counter reads 4. A
    // chase ends with the arrest instead.
    return type == ERaceType::SupportPolice ? race->arrested : race->traceCar && race->traceCar->laps > maxLaps;
}

bool RaceInfo::IsReversePos() const { return storyMissionInfo && !storyMissionInfo->m_bIsLastPosition; }

std::shared_ptr<Racer> RaceInfo::myRacer() const {
    // In a P2P race the player can sit in any slot, so the host ID decides. Without a match the
    // first slot is returned, which may be null.
    if (isP2PRace())
        for (const auto& entry : racer)
            if (entry && entry->GetHostID() == AccountData::NetHostID()) return entry;
    return racer.empty() ? nullptr : racer.front();
}

DropItemType RaceInfo::GetDropItemType() const {
    switch (bonusCarType) {
        case ERaceBonusType::LvUpGold: return DropItemType::GoldRich;
        case ERaceBonusType::Fuel: return DropItemType::Fuel;
        default: return DropItemType::None;
    }
}

void RaceInfo::HitGroundGold(int value) {
    getGroundGold += value;
    UIRaceSuggest::HitGroundGold();
}

void RaceInfo::HitBonusCar(DropItemType itemType) {
    if (itemType == GetDropItemType()) ++getBonusCarCnt;
}

void RaceInfo::Restart() const {
    if (RaceScreenHooks::startAgain) RaceScreenHooks::startAgain(trackInfo->m_sID, ToInt(difficulty));
}
