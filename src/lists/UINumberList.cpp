/*
 * Builds a picker with one row per decimal place. A row's buttons add or subtract its place value
 * from the whole number, so carrying needs no code of its own; SetNumber then clamps, rewrites the
 * digits and reports. SwapElt, apart from this, replaces a placeholder object with a template's
 * copy.
 */
#include "lists/UINumberList.h"

#include "data/STR.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEnabler.h"
#include "ui/Any.h"
#include "ui/Art.h"
#include "ui/UITag.h"

REGISTER_COMPONENT(UIEltNumber, UIElt);
REGISTER_COMPONENT(UINumberList, UIList);
REGISTER_COMPONENT(SwapElt, Component);
REGISTER_COMPONENT(SortBalloon, Component);

void UIEltNumber::Describe(Type<UIEltNumber>& type) {
    type.Operation("Up", &UIEltNumber::Up).Operation("Down", &UIEltNumber::Down);
}
void UIEltNumber::Up() { ownerList.As<UINumberList>()->Up(add); }
void UIEltNumber::Down() { ownerList.As<UINumberList>()->Down(add); }

void UIEltNumber::SetNumber(int num, bool enableUp, bool enableDown) {
    SetText(STR::Grouped(num));
    UIEnabler::Set(Any::Child(this, "Up"), enableUp);
    UIEnabler::Set(Any::Child(this, "Down"), enableDown);
}

void UINumberList::Init(int lowest, int highest, UIElt::Callback onChanged, int minDigit) {
    min = lowest;
    max = highest;
    changed = std::move(onChanged);
    std::vector<int> placeValues;
    // A max of 250 gives 100, 10 and 1; a minDigit of 4 puts 1000 in front.
    for (int place = std::max(GetDigit(max), minDigit) - 1; place >= 0; --place)
        placeValues.push_back(Math::TruncateToInt(std::pow(10.0, place)));
    Set(std::move(placeValues));
}

void UINumberList::SetNumber(int64_t num) {
    // Clamped while still 64 bits wide, so a sum beyond int cannot wrap. With a max of 999, adding
    // 100 to 950 gives 999.
    cur = static_cast<int>(Math::Clamp<int64_t>(num, min, max));
    int rest = cur;
    // Runs from the ones upwards: 250 hands out 0, 5, then 2.
    for (auto digit = GetEltList().rbegin(); digit != GetEltList().rend(); ++digit, rest /= 10)
        digit->As<UIEltNumber>()->SetNumber(rest % 10, cur < max, min < cur);
    if (changed) changed(cur);
}

void SwapElt::Describe(Type<SwapElt>& type) { type.Field("kind", &SwapElt::kind); }

Ref<UIElt> SwapElt::Swap(Kind kind, Ref<SceneObject> target) {
    const Ref<SceneObject> copy = Art::InstantiateUI(EnumName(kind), target->Parent());
    // Without a template the placeholder stays as it is.
    if (!copy) return {};
    copy->SetName(target->Name());
    copy->SetSiblingIndex(target->SiblingIndex());
    AnyStatic::InitTransform(copy->GetRect(), target->GetRect(), /*initPosition*/ false);

    // Read before the target is destroyed, and given to the copy afterwards, so the two do not
    // carry the tag together.
    const std::string tag = target->GetComponent<UITag>() ? target->GetComponent<UITag>()->tag : "";
    DestroyImmediate(target);
    if (!tag.empty()) UITagStatic::AddTag(copy, tag);
    return copy->GetComponent<UIElt>();
}
