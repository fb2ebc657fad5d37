#pragma once

#include <map>

#include "data/TableEnums.h"
#include "lists/UIList.h"
#include "wire/Forward.h"

class ContentCar;
class Inventory;
class Text;
class UIEltMoneyInfo;

/// A panel that slides up over the inventory to prepare one of the garage's actions. It knows its kind by its name,
/// moves the upgrade-point counter, blocks touches to the garage and pauses its car while it is up, and may put the
/// inventory's page into multi-selection, whose pick its action reads.
class InvenSlidePanel : public Component {
public:
    NESTED_ENUM(EType, int32_t, None, CarSell, PartUpgrade, CarColor, CarEvolution, CarUpgrade);

    static constexpr float SLIDE_SECONDS = 0.3f;

    static void Describe(Type<InvenSlidePanel>& type);
    /// The kind of the panel that slid in last, `None` after any slid out.
    static inline EType curShowType = EType::None;

    void SetOwner(Ref<ContentCar> garage, Ref<Inventory> inventory);
    virtual void SetCar(int64_t carUID);
    virtual void Show() { Slide(true); }
    virtual void Hide() { Slide(false); }
    bool IsShow() const { return isShow; }
    /// The multi-selection's report: at its start (`callForInit`), and after each change.
    virtual void RefreshMultiSelect(const UIList::IDList& /*selectedList*/, bool /*callForInit*/) {}
    void SetDesc(std::string_view text);

protected:
    void OnCreate() override;
    /// A panel that is up when the garage goes follows the selected car no more.
    void OnDispose() override;
    void Slide(bool show);

    Ref<SceneObject> blocker;
    bool multiSelectMode = true;
    float upgPointPosY = 0;  ///< Where the counter goes while the panel is up; below 0, it hides.
    std::shared_ptr<const Tolvenmark::VCarInfo> carInfo;
    Ref<ContentCar> owner;
    Ref<Inventory> inven;
    Ref<RectTransform> rtPanel;
    Ref<Text> desc;
    float showPosY = 10, hidePosY = 0;
    bool isShow = false;
    bool selectSelf = false;
    std::shared_ptr<UIList::IDList> listShowID = std::make_shared<UIList::IDList>();
    int32_t maxSelectCount = -1;
    bool firstTime = true;

private:
    EType OwnType() const;
    void MoveUpgradePoints(bool show) const;
};

/// Picks cars for sale, one by one or a grade at a time, and shows what the sale brings.
class CarSellPanel : public InvenSlidePanel {
public:
    /// At most this many picked cars are named; the rest are counted.
    static constexpr size_t NAMED_CARS = 2;

    static void Describe(Type<CarSellPanel>& type);
    /// F cars go with B.
    static Tolvenmark::ECarGrade BucketOf(Tolvenmark::ECarGrade grade);

    void Show() override;
    void RefreshMultiSelect(const UIList::IDList& selectedList, bool callForInit) override;
    void SelectGrade(Tolvenmark::ECarGrade grade);
    void Select_A_Plus() { SelectGrade(Tolvenmark::ECarGrade::A_Plus); }
    void Select_A() { SelectGrade(Tolvenmark::ECarGrade::A); }
    void Select_B_Plus() { SelectGrade(Tolvenmark::ECarGrade::B_Plus); }
    void Select_B() { SelectGrade(Tolvenmark::ECarGrade::B); }

private:
    using Buckets = std::map<Tolvenmark::ECarGrade, UIList::IDList>;

    void OnCreate() override;
    void RefreshCarSelector(const UIList::IDList& selectedList);
    /// The first of the picked cars by name, in the order picked, and how many more.
    static std::string PickedNames(const UIList::IDList& selectedList);
    /// Those of the ids that a pick can take and still leave the last cars unpicked.
    UIList::IDList WithinSaleLimit(UIList::IDList ids) const;

    Ref<SceneObject> btnSell;
    Ref<Text> count, picked;
    Ref<UIEltMoneyInfo> getInfo;
    std::map<Tolvenmark::ECarGrade, Ref<SceneObject>> gradeList;
    Buckets nonSelectList, curSelectList;
};
