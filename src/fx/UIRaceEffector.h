#pragma once

#include "lists/UIFlashEffector.h"

class Image;

/// A panel of the race's display that flashes in and opens a bar to each side of its origin.
class UIRaceEffector : public UIFlashEffector {
public:
    static void Describe(Type<UIRaceEffector>& type);

    void AfterShowOff() override;
    void SetTargetSize(float rateInc) override;
    void SetGlow(float glowAlpha) override;

    Ref<Image> left, right;
    Ref<Image> leftGlow, rightGlow;
    float leftWidth = 100;  ///< When open.
    float rightWidth = 100;
};
