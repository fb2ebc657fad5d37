#pragma once

#include "engine/core/Random.h"
#include "standin/MissionBook.h"
#include "standin/ModeState.h"
#include "standin/Refusal.h"
#include "standin/ShopLedger.h"
#include "wire/AccountRecords.h"
#include "wire/CarRecords.h"
#include "wire/ItemRecords.h"
#include "wire/MissionRecords.h"

namespace StandIn {

/// Since 1970, UTC. The game's day turns with that clock's.
using Seconds = int64_t;
constexpr Seconds secondsPerMinute = 60;
constexpr Seconds secondsPerDay = 24 * 60 * secondsPerMinute;

/// What a race's start offered, which bounds what its finish may claim.
struct StartedRace : Tolvenmark::Record {
    int16_t trackID = -1;
    uint8_t difficulty = 0;
    int64_t carUID = -1;
    uint8_t bonusType = 0;
    int16_t bonusCars = 0;
    int32_t groundGold = 0;
    int32_t groundBlue = 0;

protected:
    void Fields(Tolvenmark::WireFields& wire) override;
};

/// An account as the stand-ins keep it: what the client gets at login, and what only a server knows.
class Player : public Tolvenmark::Record {
public:
    static Player New(int32_t accountUID, Seconds now);

    int32_t UID() const { return info.m_nAccountUID; }
    /// Refills fuel and turns the day.
    void CatchUp(Seconds now);
    /// The next unit of that fuel a whole refill period from now, as if the gauge had just come down.
    void RestartRefill(Tolvenmark::EItemType fuel, Seconds now) {
        refillingSince.insert_or_assign(static_cast<uint8_t>(fuel), now);
    }
    /// Refuses a car that is not the player's.
    const Tolvenmark::VCarInfo& Car(int64_t carUID) const;
    /// New for every call, yet the same for every account that has done the same, so that a script can be repeated.
    RandomStream Dice() { return RandomStream(static_cast<uint64_t>(UID()) << 32 | ++diceThrown); }

    /// These add what changed, with the values before and after, to `changes`.
    void Grant(const Tolvenmark::VItemInfo& reward, Tolvenmark::VItemList& changes);
    void Grant(Tolvenmark::EItemType type, int32_t amount, Tolvenmark::VItemList& changes) {
        Grant(Tolvenmark::VItemInfo(type, -1, amount), changes);
    }
    void Charge(Tolvenmark::EItemType type, int32_t amount, Tolvenmark::VItemList& changes);
    /// How much of that money the account holds.
    int64_t Held(Tolvenmark::EItemType type) const;

    /// Every request that counts toward a goal says so here; `subject` is the track or the grade that it was about.
    void Count(Tolvenmark::EMissionType deed, int32_t times = 1, int32_t subject = 0);
    /// The grades of the cars that a request gave, for the goals about a car's grade.
    void CountCarsGained(const Tolvenmark::VItemList& changes);
    /// For the goals that are the player's level.
    void ReachLevelGoals();

    Tolvenmark::VAccountInfo info;
    Seconds createdAt = 0;
    int64_t lastAttendedDay = -1;
    StartedRace race;
    Tolvenmark::Dictionary<uint8_t, int32_t> deeds;  ///< by EMissionType
    std::vector<int64_t> eventStepsPaid;
    std::string checkedGoogleLogin;  ///< The request that links to Google names no login, but follows a check of it.
    ModeState modes;
    MissionBook missions;
    Tolvenmark::Dictionary<int32_t, std::string>
        inviters;  ///< Who invited this player from the social network, by account.
    ShopLedger shop;
    /// The account was read again while a race was open, as a client does whose request went unanswered: the race's
    /// start may be the request whose answer it never saw.
    bool raceStartInDoubt = false;
    Seconds raceStartedAt = 0;
    Tolvenmark::VItemList attendancePaid;  ///< The day's attendance reward as it was answered.

protected:
    void Fields(Tolvenmark::WireFields& wire) override;

private:
    void Refill(Tolvenmark::EItemType fuel, Tolvenmark::VFuelInfo& gauge, Seconds now);
    void ChangeMoney(Tolvenmark::EItemType type, int32_t by, Tolvenmark::VItemList& changes);
    void AddExperience(int32_t amount, Tolvenmark::VItemList& changes);
    void AddAchieveExperience(int32_t amount, Tolvenmark::VItemList& changes);
    void AddCar(int16_t carID, Tolvenmark::VItemList& changes);
    void AddPart(int16_t partID, bool isPart, Tolvenmark::VItemList& changes);
    void Adopt(Tolvenmark::VItemUIDInfo& item, int16_t id);

    Tolvenmark::Dictionary<uint8_t, int64_t> refillingSince;  // by EItemType
    uint32_t itemsMade = 0;
    uint32_t diceThrown = 0;
};

}  // namespace StandIn
