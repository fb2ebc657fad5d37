/*
 * Shows a rate as the length of a fill bar, by moving one horizontal anchor of that bar, and can
 * write the value as text. A value and a maximum are first turned into a rate, from which both the
 * bar and the text are set. The children are looked up once, at creation or on first use of the
 * bar, and the width read at that moment is the one later calls reckon with.
 */
#include "lists/UIGauge.h"

#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "ui/Any.h"

REGISTER_COMPONENT(UIGauge, Component);

void UIGauge::Describe(Type<UIGauge>& type) { type.Field("right_to_left", &UIGauge::right_to_left); }

void UIGauge::OnCreate() {
    if (fill) return;
    fill = Any::Child<Image>(this, "Fill");
    fill2 = Any::Child<Image>(this, "Fill2", false);
    text = Any::Child<Text>(this, "Text", false);
    image = GetComponent<Image>();
    width = GetRect()->Width();
    for (const Ref<Image> bar : {fill, fill2})
        if (bar) AnyStatic::Stretch(bar->GetRect());
}

Ref<Image> UIGauge::GetFill() {
    OnCreate();
    return fill;
}

Color UIGauge::GetFillColor() { return GetFill()->GetColor(); }
void UIGauge::SetFillColor(Color col) { GetFill()->SetColor(col); }

float UIGauge::GetMinWidth() const {
    const auto sprite = image ? image->GetSprite() : nullptr;
    return sprite ? sprite->GetBorder().left + sprite->GetBorder().right : 0;
}

void UIGauge::SetEx(float rate) {
    OnCreate();
    Set(fill2, rate);
}

void UIGauge::Set(Ref<Image> target, float rate) {
    if (!target) return;
    // A rate above zero starts from the share that the borders take, so a small value still shows.
    // With borders of 10 and 10 on a width of 200, a rate of 0.5 gives Lerp(0.1, 1, 0.5) = 0.55,
    // while a rate of 0 gives an empty bar.
    const float shown = rate > 0 ? Math::Lerp(width > 0 ? GetMinWidth() / width : 0, 1, rate) : 0;
    RectTransform& bar = *target->GetRect();
    right_to_left ? bar.SetAnchorMin({1 - shown, bar.AnchorMin().y}) : bar.SetAnchorMax({shown, bar.AnchorMax().y});
}

void UIGauge::Set(float val, float max, TextFormat format, std::string_view textID) {
    const float rate = max != 0 ? val / max : 0;
    Set(rate);
    if (!text) return;
    const std::string value =
        format == TextFormat::Rate ? STR::Percent(rate) : STR::Decimal(val) + " / " + STR::Decimal(max);
    text->SetText(textID.empty() ? value : STR::Get(textID, value));
}
