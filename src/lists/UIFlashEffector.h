#pragma once

#include "engine/scene/Component.h"

class CanvasGroup;
class Image;
class RawImage;

/// Brings a bar onto the screen, in real time: a bright line collapses into a flash, the bar grows under a glow, and
/// its contents fade in. A subclass says what grows and what glows.
class UIFlashEffector : public Component {
public:
    static constexpr float MAX_TIME = 0.77f;

    static void Describe(Type<UIFlashEffector>& type);

    virtual void AfterShowOff() = 0;
    virtual void SetTargetSize(float rateInc) = 0;
    virtual void SetGlow(float glowAlpha) = 0;
    virtual void Show(float delay);
    virtual void Hide(float delay);
    /// Shows that moment of the effect.
    virtual void SetPreview(float elapsed);

    Ref<CanvasGroup> canvasGroup;
    Ref<RawImage> flash;
    float minWidth = 0;  ///< From which the bar grows.

private:
    Routine Play(float delay);
    Routine HideAfter(float delay);
};

/// The flash effect with a single bar.
class UIBarEffector : public UIFlashEffector {
public:
    static void Describe(Type<UIBarEffector>& type);

    void AfterShowOff() override;
    void SetTargetSize(float rateInc) override;
    void SetGlow(float glowAlpha) override;

    Ref<Image> target, tarGlow;
    float tarWidth = 100;
};
