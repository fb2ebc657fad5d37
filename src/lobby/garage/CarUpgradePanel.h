#pragma once

#include <map>

#include "lobby/garage/InvenSlidePanel.h"
#include "wire/CarRecords.h"

class UIGauge;

/// Spends car upgrade points on the selected car: one step on one of the two stats that the server offers, at the
/// price of the next step, up to the car's limit.
class CarUpgradePanel : public InvenSlidePanel {
public:
    static constexpr float SPIN_SECONDS = 0.5f;
    static constexpr int REMAIN_SIZE = 26;

    static void Describe(Type<CarUpgradePanel>& type);

    void Show() override;
    void Hide() override;
    void SetInfo(int64_t carUID);
    void UpgradeSpeed() { OnUpgrade(Tolvenmark::ECarBaseStatType::Speed); }
    void UpgradeAccel() { OnUpgrade(Tolvenmark::ECarBaseStatType::Accel); }
    void UpgradeHandle() { OnUpgrade(Tolvenmark::ECarBaseStatType::Handle); }
    void UpgradePower() { OnUpgrade(Tolvenmark::ECarBaseStatType::Power); }
    void OnUpgrade(Tolvenmark::ECarBaseStatType type);

private:
    void OnCreate() override;

    Ref<Text> remain;
    Ref<UIGauge> gauge;
    Ref<UIEltMoneyInfo> price;
    Ref<SceneObject> btnInit;
    std::map<Tolvenmark::ECarBaseStatType, Ref<SceneObject>> dicUpgButton;
};
