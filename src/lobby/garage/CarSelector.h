#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "lists/PopupWindow.h"
#include "lists/UIElt.h"
#include "wire/Forward.h"

class CanvasGroup;
class CarEntry;
class CarInfo;
class Graphic;
class Text;
class UIButton;
class UIEltCarEntry;
class UIList;

/// The balloon that points at the slot being filled and lists the player's cars, with the picked car's card. It marks
/// the cars already entered. A page that wants one car out of a list of its own uses it through callbacks instead.
class CarSelector : public PopupWindow {
public:
    static void Describe(Type<CarSelector>& type);

    void SetOwner(Ref<CarEntry> entry) { owner = entry; }
    /// For a slot of the owner.
    void Set(int index, int64_t uid, const std::vector<Ref<UIEltCarEntry>>& elts, const std::vector<int64_t>& uids);
    /// For one pick out of `list`.
    void Set(const Tolvenmark::RecordList<Tolvenmark::VCarInfo>& list, int64_t selectID, UIElt::Callback onChange,
             UIElt::Callback onSelect);
    void SelectCar(int64_t id);
    void AddToEntry();
    void SetButtonEnable(bool enable);

    /// The car to preselect for an empty slot: the best that the list would accept, and not entered yet.
    static int64_t GetPreselection(const std::vector<int64_t>& entered);

private:
    void OnCreate() override;

    void PointAt(int index);
    Routine SetEntryTags(std::vector<std::pair<int64_t, Ref<UIEltCarEntry>>> entered);
    void AddEntryTag(Ref<UIElt> row, const UIEltCarEntry& elt);
    void RemoveEntryTags();
    void GreyUnusableCars();

    Ref<CarEntry> owner;
    int entryIndex = 0;
    int64_t entryUID = 0;
    int64_t lockedUID = -1;  ///< The main car, while another slot is being filled.
    Ref<CarInfo> carInfo;
    Ref<UIList> carList;
    Ref<RectTransform> arrow;
    Ref<Text> headText;
    std::vector<Ref<Graphic>> listColor;
    Ref<UIButton> btnSelect;
    Ref<CanvasGroup> cvSelect;
    Ref<SceneObject> entryTag;
    std::vector<Ref<SceneObject>> listEntryTag;
    std::vector<Ref<UIElt>> listLockedRow;
    std::vector<Ref<UIElt>> listGreyRow;  ///< Cars that no race takes.
    UIElt::Callback changeCallback, selectCallback;
};
