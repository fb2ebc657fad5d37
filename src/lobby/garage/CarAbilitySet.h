#pragma once

#include <map>

#include "data/Data.h"
#include "lists/UIEltBase.h"
#include "wire/CarRecords.h"

class TextFit;
class UIGauge;

/// What an owned car comes to with its parts and the player's friendships.
struct CarStats {
    explicit CarStats(const Tolvenmark::VCarInfo& car);

    Tolvenmark::BaseStatList base;
    Tolvenmark::FinalStatList final;
};

/// One stat's bar. Its length is what the stat can reach; `gaugeWidthSize` is the width of a point.
class UIEltCarAbility : public UIEltBase {
public:
    /// For an owned car. `max` is the whole stat as it stands, and `incMax` says that over-limit raised the limit.
    void Set(float upg, float upgMax, bool incMax, float bonus, float max, float gaugeWidthSize, bool showDetail);
    /// For a car of the catalogue.
    void Set(int16_t upg, int16_t minBonus, int16_t maxBonus, float gaugeWidthSize);

private:
    void OnCreate() override;

    Ref<UIGauge> gauge;
};

/// A car's four upgradeable stats as bars, its count of upgrades, and an optional panel with the six further stats.
class CarAbilitySet : public Component {
public:
    static void Describe(Type<CarAbilitySet>& type);
    /// The line for one of the further stats.
    static std::string GetStatStr(Tolvenmark::ECarBaseStatType statType, Tolvenmark::ECarGrade carGrade,
                                  const CarStats& stats, bool inTooltip);

    /// For an owned car. `showLimits` adds each bar's limit.
    void Set(int64_t carUID, bool showLimits, float gaugeWidthSize);
    /// For a car of the catalogue.
    void Set(int16_t carID, float gaugeWidthSize);
    void ShowDetailInfo(bool show);

private:
    void OnCreate() override;
    void StandUpgradeIcon();

    /// Whether the extra panel is open, on every screen.
    static inline bool showDetail = false;

    std::map<Tolvenmark::ECarBaseStatType, Ref<UIEltCarAbility>> selCarAbility;
    Ref<Text> upgrade;
    Ref<SceneObject> upgradeIcon, extraPart, btnShowExtra, btnHideExtra;
    std::map<Tolvenmark::ECarBaseStatType, Ref<TextFit>> selCarAbilityEx;
};

namespace CarStatKinds {

using enum Tolvenmark::ECarBaseStatType;
inline constexpr std::array upgradeable{Speed, Accel, Handle, Power};
inline constexpr std::array further{Grip,  BoosterMaintain, BoosterCapacity, BoosterPerformance, StartBoosterTime,
                                    Magnet};

}  // namespace CarStatKinds
