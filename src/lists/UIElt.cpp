/*
 * Binds items to rows, passes selections on and takes rows out of their list. A list binds with
 * itself, a position and a callback, while a row on its own needs just the item. A tap goes to the
 * list if that is selectable, and otherwise straight to SetSelect, which runs the callback.
 * Removal first drops the row from the list, then destroys it at once or after a shrink.
 */
#include "lists/UIElt.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/ScopeExit.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "ui/Any.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(UIElt, UIEltBase);

namespace {

constexpr float ShrinkSeconds = 0.15f;

}  // namespace

void UIElt::Describe(Type<UIElt>& type) {
    type.Field("change_multi_col", &UIElt::change_multi_col).Field("multiSelectCol", &UIElt::multiSelectCol);
}

void UIElt::OnCreate() {
    UIEltBase::OnCreate();
    selected = Any::Child(eltRoot, "Selected", false);
    if (selected) {
        selectedImage = selected->GetComponent<Graphic>();
        // Kept because multi-select paints over this colour, and SetSelect puts it back
        // afterwards.
        if (selectedImage) oriSelectCol = selectedImage->GetColor();
        selected->SetActive(false);
    }
    // The buttons stay off until OnBegin or, in a list, until the pop-in has finished.
    EnableButtons(false);
}

void UIElt::OnBegin() {
    UIEltBase::OnBegin();
    if (isLeaving) return;  // a pop-in would take the place of its shrinking
    if (!IsListElt()) return EnableButtons(buttonEnable);
    UIList::PopIn(Owner(), 0)->onCompleteFunc.Add(this, [this] { EnableButtons(buttonEnable); });
}

void UIElt::Bind(Ref<UIList> list, int position, const ListItem& obj, Callback onSelected) {
    ownerList = list;
    idx = position;
    callback = std::move(onSelected);
    Bind(obj);
}

void UIElt::Bind(const ListItem& obj) {
    // The order matters: Set and the tooltip both read the item that SetObj stores.
    SetObj(obj);
    Set();
    SetTooltip(true);
}

void UIElt::OnSelect() {
    onSelectFromUser = true;
    // Clears the flag on both ways out, after any callback has run.
    const ScopeExit done([this] { onSelectFromUser = false; });
    if (ownerList && ownerList->isSelectableList) return ownerList->SelectElt(GetID());
    SetSelect(true);
}

bool UIElt::SetSelect(bool isSelected) {
    if (selected && ownerList && ownerList->isSelectableList) {
        selected->SetActive(isSelected);
        if (selectedImage && ownerList->IsMultiSelectMode()) {
            if (change_multi_col) selectedImage->SetColor(multiSelectCol);
            // Multi-select ends here, so the row's callback is not run.
            return true;
        }
        SetColor(selectedImage, oriSelectCol);
    }
    // A copy, since the callback may bind this row anew.
    if (const Callback report = callback; isSelected && report && !ownerList->CheckAlreadyCallback(GetID()))
        report(GetID());
    return true;
}

bool UIElt::SetSelectMultiSelect(bool isSelected) {
    const bool enable = !ownerList || !ownerList->IsMultiSelectMode() || GetMultiSelectModeEnable(isSelected);
    UIEnabler::Set(Owner(), enable, /*exceptButton*/ true);
    if (!enable && selected) selected->SetActive(false);
    return enable;
}

Color UIElt::GetSelectedColor() const { return selectedImage ? selectedImage->GetColor() : Color::Blue; }

bool UIElt::LeaveList(int64_t id) {
    // The list must hold this very row under the id; otherwise another row with the same id would
    // be dropped.
    if (id != GetID() || !ownerList || ownerList->GetElt(id).Get() != this) return false;
    ownerList->RemoveElt(id);
    return isLeaving = true;
}

void UIElt::RemoveEltImmediately(int64_t id) {
    if (LeaveList(id)) DestroyImmediate(Owner());
}

void UIElt::RemoveElt(int64_t id) {
    if (!LeaveList(id)) return;
    if (!Owner()->ActiveInHierarchy()) return DestroyImmediate(Owner());
    const Ref<SceneObject> list = ownerList->Owner();
    // Moved out of the list's object, the row can shrink in place, just in front of the list.
    Owner()->SetParent(list->Parent(), /*keepWorldTransform*/ true);
    Owner()->SetSiblingIndex(list->SiblingIndex() + 1);
    UITweenScale::Start(Owner(), 0, TWParam::New(ShrinkSeconds)->Curve(TWCurve::CurveLevel1)->DestroyOnFinish());
}

// A row without a list counts as visible.
void UIElt::CustomCulling() { CustomCulling(!ownerList || ownerList->CheckVisibleElement(GetID(), idx)); }
