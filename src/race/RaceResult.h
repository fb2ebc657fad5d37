#pragma once

#include <string>

#include "wire/Forward.h"

class Racer;
namespace Tolvenmark {
enum class ERaceType : int32_t;
}

/// How one of the player's cars did.
struct RaceResultCarInfo {
    using Car = std::shared_ptr<Tolvenmark::VCarInfo>;

    RaceResultCarInfo(const Racer& r, float record, float point, float pointBest);
    RaceResultCarInfo(uint8_t rank, Car carInfo, float record, float point, float pointBest)
        : rank(rank), carInfo(std::move(carInfo)), record(record), point(point), pointBest(pointBest) {}

    uint8_t rank;  ///< From 1.
    Car carInfo;
    float record;
    float point;  ///< Grand-prix points, or the record where a race is run for time.
    float pointBest;
};

/// The player's result: a row for each own car, the best placed first or, in a relay, in running order.
struct RaceResultInfo {
    uint8_t rank() const { return elts.at(0).rank; }
    int64_t carUID() const { return carUIDList().at(0); }
    Tolvenmark::Dictionary<uint8_t, float> rankList() const;
    std::vector<int64_t> carUIDList() const;
    std::vector<float> pointList() const;
    std::vector<float> recordList() const;

    float point = 0;
    float pointBest = 0;
    std::vector<RaceResultCarInfo> elts;
};

/// Tells the result page which title and columns the race calls for.
class RaceResultActive {
public:
    enum EType : uint8_t { eNormal, eNPVP, eGrandPrix, eWorldGPTag, eWorldGP, eClanGP, ePolice, eTPVP, eClanBattle };

    /// Takes the type of the running race.
    static void Init();
    static void SetType(Tolvenmark::ERaceType raceType, bool isGPTag);
    static std::string GetTitleStr();
    /// The heading of the place column: a relay lists its cars in running order.
    static std::string RankText();

    static bool Rank() { return type != ePolice; }
    static bool NameTitle() { return IsPvP(); }
    static bool Name() { return IsPvP() || Score(); }
    static bool Record() { return RecordBest() || type == ePolice; }
    static bool RecordPVP() { return IsPvP(); }
    static bool RecordBest() { return type == eNormal || type == eWorldGPTag || type == eClanBattle; }
    static bool Score() { return type == eGrandPrix || type == eWorldGP; }
    static bool Reward() { return IsPvP(); }
    static bool EscapeCar() { return type == ePolice; }
    static bool DistEscapeCar() { return type == ePolice; }
    static bool GetStar() { return type == ePolice; }

    static inline EType type = eNormal;

private:
    static bool IsPvP() { return type == eNPVP || type == eTPVP; }
};
