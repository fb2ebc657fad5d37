#pragma once

#include <array>

#include "race/DropItem.h"

class CarDriving;
class DropItemMgr;
class Track;

/// A chain of five tokens along the road.
class DropEvent {
public:
    static constexpr int MAX_DROP = 5;

    struct Slot {
        DropItemType type = DropItemType::Gold;
        int idxTrk = 0;
        float rateTrk = 0;
        float distance = 0;  ///< Metres into the lap.
        Vector3 position;
        Vector3 left, right;
        Ref<DropItem> item;  ///< Until it is collected or passed.
    };

    /// Lays the chain from that track position on.
    void Lay(const Track& trk, int idx, float rate);
    /// Takes its tokens from the pools.
    void Create(const DropItemMgr& owner);
    /// False once the car has passed them all: the tokens are then given back.
    bool CheckAlive(const CarDriving& car, float lapLength);

    int minLaps = 1;
    int section = 0;
    std::array<Slot, MAX_DROP> slots;

private:
    bool _make_side(const Track& trk);
    void LayAlongCentre(const Track& trk);
};

/// The race's pickups. It plans groups of tokens over the laps, runs the one that the traced car is approaching, and
/// moves the flights. Inactive until `BuildScenario`.
class DropItemMgr : public Component {
public:
    static void Describe(Type<DropItemMgr>& type);

    void BuildScenario(int golds, int blues);
    /// Empty when the pool is used up.
    Ref<DropItem> GetFreeRes(DropItemType kind) const;
    /// A flight for the caller to fire: one of that kind that has landed, or else a new one.
    Ref<DropItemFly> Fly(DropItemType kind);
    /// A burst for the caller to set off: one whose second is over, or else a new one.
    Ref<DropItemEffect> Burst();
    /// Makes flights of that kind, landed, until there are `count`: behind the loading screen, so that a race's
    /// frames make none for as many as it has in the air at once.
    void MakeFlights(DropItemType kind, int count);

    int GetNewUID() { return ++new_uid; }
    /// The traced car's place from the left edge (0) to the right (1), and its speed along the track.
    float GetCarRateH();
    float GetCarSpd();

    std::vector<Ref<SceneObject>> resLaden;  ///< By `DropItemType`.
    std::vector<DropEvent> scenario;

private:
    void OnBegin() override;
    void LateTick() override;
    void FillPools();
    void MakeBursts(size_t count);
    Ref<DropItemEffect> AddBurst();
    void DealKinds(int groups, int blues, int quadruples);
    void _auto_set_scenario_pos();
    /// True when the car has run into it.
    bool RunToken(DropItem& token, const CarDriving& car);
    bool Touches(const SceneObject& car, Vector3 token) const;
    void MeasureCar();

    std::vector<Ref<SceneObject>> resPooled;  ///< A token of each kind that is laid.
    std::vector<Ref<SceneObject>> resFly;     ///< By `DropItemType`.

    std::vector<Ref<DropItem>> pool;
    Ref<Track> trk;
    Vector2 carBounds;  ///< Half its width and length.
    size_t idxCheckAlive = 0;
    struct Flight {
        DropItemType kind;
        Ref<DropItemFly> flight;
    };
    std::vector<Flight> flys, landed;
    std::vector<Ref<DropItemEffect>> bursts;
    int new_uid = -1;

    int64_t measuredFrame = -1;
    float cachedRateH = 0.5f;
    float cachedCarSpd = 0;
};
