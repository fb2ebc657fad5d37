#pragma once

#include <map>

#include "data/TableEnums.h"
#include "engine/render/Forward.h"
#include "lists/UIList.h"

class ContentCar;
class RawImage;
class Text;

/// The garage's inventory: a tab bar over three lists, of cars, parts and racer chips, with the count against the
/// capacity and its extension, and a balloon that names the sort of the part pages. The garage's selections are the
/// selections of these lists, and the pick that a slide panel makes is that of the page shown.
class Inventory : public Component {
public:
    using EType = EInvenType;

    static constexpr float SORT_BALLOON_SECONDS = 0.75f;

    static void Describe(Type<Inventory>& type);
    static std::string GetInvenTypeName(EType type);
    static std::string GetInvenTypeName(bool isPart) {
        return GetInvenTypeName(isPart ? EType::Part : EType::RacerChip);
    }

    // Filling

    /// Once, from the garage: the tab bar and all three pages.
    void Set(Ref<ContentCar> garage);
    /// Each keeps the page's selection while its record is there.
    void SetCarList();
    void SetPartList();
    void SetRacerChipList();
    void InvenListClear(int64_t type);
    void SetInvenSize();

    // Pages

    void SelectTab(int64_t idx);
    void OnSelectTab(EType type);
    void OnSelectCarTab() { OnSelectTab(EType::Car); }
    EType GetSelectedType() const;
    bool IsPartTab() const { return GetSelectedType() == EType::Part; }
    Ref<UIList> GetCurInventoryList() const { return pages.at(GetSelectedType()); }

    // Selections

    /// -1 for none.
    int64_t GetSelectedID(EType type) const { return pages.at(type)->GetSelectedID(); }
    int64_t GetSelectedCarID() const { return GetSelectedID(EType::Car); }
    int64_t GetSelectedPartID() const { return GetSelectedID(EType::Part); }
    int64_t GetSelectedRacerChipID() const { return GetSelectedID(EType::RacerChip); }
    int64_t GetCurSelectedID() const { return GetSelectedID(GetSelectedType()); }
    /// The current page's own pick, in the order of picking.
    const UIList::IDList& GetCurSelectedIDList() const { return GetCurInventoryList()->GetSelectedIDList(); }
    void SelectID(int64_t id) { GetCurInventoryList()->SelectElt(id); }
    void SelectCars(const UIList::IDList& list) { pages.at(EType::Car)->SelectElts(list); }
    void UnselectCars(const UIList::IDList& list) { pages.at(EType::Car)->UnselectElts(list); }
    void MultiSelectMode(UIList::CallbackForMulti callback, bool selectSelf, std::shared_ptr<UIList::IDList> listShowID,
                         int maxSelectCount);
    void SingleSelectMode() { GetCurInventoryList()->SingleSelectMode(); }
    void ChangePartTimeState();

    // The sort balloon and the extension

    void ShowInvenSortBalloon(int64_t typeIdx);
    void HideInvenSortBalloon();
    void OnInvenExpand();
    void SendExpand(EType type);

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;

    Routine ElapseHideInventorySortBalloon();

    Ref<SceneObject> shadow;
    Ref<ContentCar> owner;
    Ref<UIList> tab;
    Ref<RawImage> headIcon;
    std::map<EType, Ref<UIList>> pages;
    Ref<Text> curInvenCount, maxInvenSize;
    std::vector<TexturePtr> listIcon;
    Ref<RectTransform> rtSortBallon;
    Ref<Text> textSort;
    Ref<SceneObject> objSortType, objSortUpgrade;
};
