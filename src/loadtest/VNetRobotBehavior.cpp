// What a robot does next, and when.

#include "account/AccountDataLogin.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "loadtest/RobotMgr.h"
#include "loadtest/VNetRobot.h"

namespace Tolvenmark {
namespace {

using BH = VNetRobot::BH;

/// A refresh of the account's fuel and events is slipped in this often.
constexpr float dynamicRefreshSeconds = 900;
constexpr float firstStepEarliest = 1;

}  // namespace

float VNetRobot::JBehaviorProperty::GetTimeToWait() const { return Time::Scaled() + Random::Range(minWait, maxWait); }

VNetRobot::BH VNetRobot::JBehaviorProperty::GetNextBehavior(bool ignoreNext) const {
    if (nextEnabled != BH::Max && !ignoreNext) return nextEnabled;
    return listEnable[Random::Range(0, static_cast<int>(listEnable.size()))];
}

void VNetRobot::InitGlobal(const std::string& ip, uint16_t port, float timeToAll) {
    m_strIP = ip;
    m_usPort = port;
    timeToAllLogin = timeToAll;
    build_ai();
}

void VNetRobot::build_ai() {
    restTime.clear();
    listEnable.clear();
    if (RobotMgr::modeInjection) {
        restTime.emplace(BH::Login, JBehaviorProperty(1, 2));
        listEnable.push_back(BH::Login);
        return;
    }
    restTime.emplace(BH::Login, JBehaviorProperty(4, 8));
    restTime.emplace(BH::Dynamic, JBehaviorProperty(1, 2));
    restTime.emplace(BH::RaceFinish, JBehaviorProperty(4, 8));
    restTime.emplace(BH::WGPFinish, JBehaviorProperty(4, 8));
    restTime.emplace(BH::RaceStart, JBehaviorProperty(20, 40, BH::RaceFinish));
    restTime.emplace(BH::WGPStart, JBehaviorProperty(40, 80, BH::WGPFinish));
    for (auto value = static_cast<int32_t>(BH::RaceStart); value < static_cast<int32_t>(BH::Max); ++value) {
        const auto behaviour = static_cast<BH>(value);
        restTime.emplace(behaviour, JBehaviorProperty(4, 8));  // keeps the two above
        listEnable.push_back(behaviour);
    }
}

void VNetRobot::Update() {
    if (idRobot < 0) return;
    if (timeToWait < 0) timeToWait = Time::Scaled() + Random::Range(firstStepEarliest, timeToAllLogin);
    Dispatch();
    if (waiting || Time::Scaled() < timeToWait) return;

    const BH current = nextBehavior;
    const auto property = restTime.find(current);
    if (property == restTime.end()) {
        Log::Error("Can not found {} in dictionary", EnumName(current));
        idRobot = -1;
        return;
    }
    const bool refresh = Time::Scaled() >= timeToDynamic + dynamicRefreshSeconds;
    if (refresh) {
        timeToDynamic = Time::Scaled();
        nextBehavior = BH::Dynamic;
    } else {
        nextBehavior = property->second.GetNextBehavior(ignoreNext);
    }
    ignoreNext = false;
    timeToWait = property->second.GetTimeToWait();
    waiting = true;
    timeToReq = Time::Scaled();
    AccountData::idRobot = idRobot - RobotMgr::idStart;
    Request(current);
    // A decline before this step let the decision above draw at random; a start that did go out is still followed
    // by its finish. A decline now leaves what was decided, and the next decision draws at random.
    if (!refresh && !ignoreNext && property->second.nextEnabled != BH::Max) nextBehavior = property->second.nextEnabled;
}

void VNetRobot::Request(BH behaviour) {
    switch (behaviour) {
        case BH::Login: return AccountLogin_REQ();
        case BH::Dynamic:
            DynamicDataUpdate_REQ();
            waiting = false;  // nothing waits for the refresh
            return;
        case BH::RaceFinish: return RaceFinish_REQ();
        case BH::WGPFinish: return WGPFinish_REQ();
        case BH::RaceStart: return RaceStart_REQ();
        case BH::Pull: return Pull_REQ();
        case BH::RaceRank: return RaceRank_REQ();
        case BH::PostList: return PostList_REQ();
        case BH::CarSell: return CarSell_REQ();
        case BH::CarUpgrade: return CarUpgrade_REQ();
        case BH::GoldCharge: return GoldCharge_REQ();
        case BH::FuelCharge: return FuelCharge_REQ();
        case BH::GPFuelCharge: return GPFuelCharge_REQ();
        case BH::NPVPFuelCharge: return NPVPFuelCharge_REQ();
        case BH::WGPStart: return WGPStart_REQ();
        case BH::WGPRank: return WGPRank_REQ();
        case BH::CarUpgradeInit: return CarUpgradeInit_REQ();
        case BH::CarportExtend: return CarportExtend_REQ();
        case BH::PartExtend: return PartExtend_REQ();
        case BH::CarPartSlotExtend: return CarPartSlotExtend_REQ();
        case BH::RaceMyRank: return OnRaceMyRank_REQ();
        case BH::WGPMyRank: return OnWGPMyRank_REQ();
        case BH::ClanList: return ClanList_REQ();
        case BH::CarOverLimit: return CarOverLimit_REQ();
        case BH::PartUpgrade: return PartUpgrade_REQ();
        case BH::PartSell: return PartSell_REQ();
        case BH::RacerChipExtend: return RacerChipExtend_REQ();
        case BH::RacerChipSell: return RacerChipSell_REQ();
        case BH::Max: break;
    }
}

void VNetRobot::Decline() {
    waiting = false;
    ignoreNext = true;
}

}  // namespace Tolvenmark
