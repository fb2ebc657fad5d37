/*
 * Supplies the two-sided look of a flashing panel: it widens a left and a right bar from a common
 * minimum, each to its own full width, and lights and hides a glow for each.
 */
#include "fx/UIRaceEffector.h"

#include "engine/canvas/Image.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(UIRaceEffector, UIFlashEffector);

void UIRaceEffector::Describe(Type<UIRaceEffector>& type) {
    type.Field("left", &UIRaceEffector::left)
        .Field("right", &UIRaceEffector::right)
        .Field("leftGlow", &UIRaceEffector::leftGlow)
        .Field("rightGlow", &UIRaceEffector::rightGlow)
        .Field("leftWidth", &UIRaceEffector::leftWidth)
        .Field("rightWidth", &UIRaceEffector::rightWidth);
}

void UIRaceEffector::AfterShowOff() {
    for (const Ref<Image> glow : {leftGlow, rightGlow}) glow->Owner()->SetActive(false);
}

void UIRaceEffector::SetTargetSize(float rateInc) {
    // The rate is not clamped, so a bar can overshoot: from 20 towards 100, a rate of 1.1 gives
    // 108.
    left->GetRect()->SetWidth(Math::LerpUnclamped(minWidth, leftWidth, rateInc));
    right->GetRect()->SetWidth(Math::LerpUnclamped(minWidth, rightWidth, rateInc));
}

void UIRaceEffector::SetGlow(float glowAlpha) {
    // The end of the last show hid them.
    for (const Ref<Image> glow : {leftGlow, rightGlow}) {
        glow->Owner()->SetActive(true);
        glow->SetColor(Color::White.WithAlpha(glowAlpha));
    }
}
