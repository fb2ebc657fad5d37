#pragma once

#include <map>
#include <optional>

#include "data/TableEnums.h"
#include "lobby/ContentBase.h"
#include "lobby/garage/InvenSlidePanel.h"
#include "wire/CarRecords.h"

class CarAbilitySet;
class CarModelViewer;
class Inventory;
class PartInfo;
class RawImage;
class Text;
class UIButton;
class UIEltMoneyInfo;
class UIEltPartEquipSlot;
class Waiting;

/// The lobby's garage tab: the inventory, the selected car on the floor with its name, grade, stats and six slots, the
/// car upgrade points, and the panels that slide in from its buttons. It also carries out the garage's actions.
class ContentCar : public ContentBase {
public:
    /// A sale with a car of this grade or better asks first.
    static constexpr Tolvenmark::ECarGrade HIGH_GRADE = Tolvenmark::ECarGrade::S;
    /// Car ids in one sale request.
    static constexpr size_t ONCE_SELL_COUNT = 10;
    static constexpr float SELL_PAUSE_SECONDS = 0.5f;

    static void Describe(Type<ContentCar>& type);

    static inline Ref<ContentCar> obj;

    // What others ask of the garage (ContentCar.cpp)

    /// -1 while there is no garage.
    static int64_t GetCurSelectedCarUID();
    static bool IsShowPanel(InvenSlidePanel::EType type);
    /// Nothing while there is no garage.
    static std::optional<EInvenType> GetCurSelectTab();
    Ref<SceneObject> GetUpgPointObj() const;
    Ref<CarModelViewer> GetModelViewer() const { return carModelViewer; }

    // The tab and the selected car (ContentCar.cpp)

    void Set() override;
    void EndPage() override { HideSlidePanel_(); }
    void OnSelectCar(int64_t uid);
    void SelectCar(int64_t uid);
    void SelectPart(int64_t uid);
    void SelectRacerChip(int64_t uid);
    void SelectCarTab();
    void SetPanelState(EInvenType type);
    void FrontEquipSlot(bool front);
    void RefreshButtons();
    void SetUpgPoint();

    // The slide panels, and what they ask of the tab (ContentCarPanels.cpp)

    void ShowSlidePanel(InvenSlidePanel::EType type);
    void ShowCarSellPanel() { ShowSlidePanel(InvenSlidePanel::EType::CarSell); }
    void ShowPartUpgradePanel() { ShowSlidePanel(InvenSlidePanel::EType::PartUpgrade); }
    void ShowCarColorPanel() { ShowSlidePanel(InvenSlidePanel::EType::CarColor); }
    void ShowCarUpgradePanel() { ShowSlidePanel(InvenSlidePanel::EType::CarUpgrade); }
    void ShowCarEvolutionPanel(bool isEvolutionMode);
    void ShowCarEvolutionPanel() { ShowCarEvolutionPanel(true); }
    void ShowCarOverlimitPanel() { ShowCarEvolutionPanel(false); }
    /// True when a panel was up.
    bool HideSlidePanel_();
    void HideSlidePanel() { HideSlidePanel_(); }
    bool EscapeEvent() { return HideSlidePanel_(); }
    void AbilitySetDetail(bool showDetail);
    void OverlapUIAlpha(float alpha);
    void SetProtectBtnEnable(bool enable);
    /// The upgrade panel's flourish, at the stat's bar.
    void SpawnUpgradeEffect(Tolvenmark::ECarBaseStatType stat);

    // The result of an evolution or over-limit (ContentCarPanels.cpp)

    void StartCarEffect(std::shared_ptr<const Tolvenmark::VCarInfo> mainCar,
                        std::shared_ptr<const Tolvenmark::VCarInfo> subCar, bool isOverlimit, bool success);
    void CarEvolutionSelectCar(int64_t id);

    // Selling cars, resetting their upgrades and protecting them (ContentCarSale.cpp)

    void OnCarSell();
    void CarSell();
    /// `waiting` is the waiting page's spinner, which the sale leaves as it is.
    Routine ProcessCarSell(Ref<Waiting> waiting);
    bool CheckCarUpgradeInit(Tolvenmark::VItemInfo& price) const;
    void OnCarUpgradeInit();
    void CarUpgradeInit();
    void OnCarProtectChange();

    // Over-limit, evolution and the actions on parts and racer chips (ContentCarParts.cpp)

    bool CheckCarOverlimit(Tolvenmark::VItemInfo& price) const;
    void OnCarOverlimit();
    void CarOverlimit();
    bool CheckCarEvolution() const;
    void OnCarEvolution();
    void CarEvolution();
    void OnPartSell();
    void PartSell();
    void OnPartUpgrade();
    void OnEquipPart();
    void OnUnequipPart();
    void UnequipPart();

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;
    void OnDispose() override;

    void FindEquipSlots();
    static bool HasEquipSlots(int64_t carUID);
    void FindSlidePanels();
    void SlideButtonPanel(Ref<SceneObject> panel, bool in) const;
    void TurnOffMainPageInput() const;
    Routine _CarEvolutionSelectCar(int64_t id);
    Routine SellInBatches();

    Ref<CarModelViewer> carModelViewer;
    Ref<Text> selCarName;
    Ref<RawImage> selCarGrade;
    Ref<CarAbilitySet> selCarAbilitySet;
    Ref<UIButton> btnProtect;
    Ref<RawImage> protect;
    Ref<Inventory> inven;
    Ref<RectTransform> buttonPanel;
    Ref<UIEltMoneyInfo> upgPoint;
    Ref<PartInfo> partInfo;
    Ref<RectTransform> equipInfoRoot;
    Ref<SceneObject> equipInfoPos;
    Ref<SceneObject> btnUpgrade, btnOverlimit, btnEvolution, btnCarColor;
    Ref<SceneObject> templateEffect;
    std::vector<Ref<RectTransform>> effects;  ///< Speed, Accel, Handle, Power.

    std::vector<Ref<UIEltPartEquipSlot>> selectedCarPartSlots;  ///< The racer chip's first.
    std::vector<Ref<RectTransform>> toPos;
    std::map<InvenSlidePanel::EType, Ref<InvenSlidePanel>> slidePanels;
};
