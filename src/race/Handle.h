#pragma once

#include <array>

#include "engine/render/Forward.h"
#include "engine/scene/Component.h"
#include "track/HandleInput.h"

class CanvasGroup;
class CarDriving;
class RawImage;

/// The pedal and steering knob: what the player's finger asks for. A touch that begins in the bottom quarter of the
/// screen presses the pedal, its x steers, and sliding it above that quarter asks for the booster.
class Handle : public HandleInput {
public:
    static void Describe(Type<Handle>& type);

    bool isReady() const { return ready; }
    bool isLocked() const { return lockPosX > 0; }
    /// It could be pressed, is not, and the car has all but stopped.
    bool IsIdling() const;

    void Show();
    void Hide();
    /// Both give the state before the call.
    bool AutoAccel(bool enable);
    bool LockPosX(bool enable, bool forceCenter);
    /// Hands the traced car to the player or to the AI, and dresses the knob to match.
    void RefreshHandle();
    /// Behind the loading screen, for a frame: the arrows, black and so adding no light, as they first show when the
    /// booster fills in the middle of the race.
    void ShowArrowsUnlit(bool show) const;
    /// Behind the loading screen: the pulse on the knob, which first shows as the car is driven.
    void BuildPushAhead() const;

    bool inputDisable = false;
    float right = 1;  ///< The knob's travel for full steering.

private:
    void OnBegin() override;
    void Tick() override;
    Routine Rise();
    Routine Slide(float from, float to);
    void CheckInput();
    bool IsPressed();
    bool IsReleased();
    void TryStartBoost();
    bool MoveKnob();
    void AnimateArrows();
    void ShowArrows(bool show);

    Ref<RawImage> imgHandle, imgHandlePush;
    std::array<Ref<RawImage>, 3> arrows;
    std::array<TexturePtr, 2> texHandle, texHandlePush;  ///< Manual, then automatic.

    bool ready = false;
    bool wasListening = false;
    bool enableStartBoost = true;
    bool showArrow = false;
    int touchId = -1;
    float elapsed = 0;
    float elapsedArrow = 0;
    float lastReleaseTime = 0;
    float lockPosX = -1;
    Vector2 touchPos;
    Vector2 originPos;
    RoutineHandle sliding;
};

/// A ghost of the knob that shows a beginner where to steer.
class HandleGuide : public Component {
public:
    void SetAutoGuide(bool enable);

private:
    void OnCreate() override;
    void Tick() override;

    Ref<CanvasGroup> cg;
    Ref<CarDriving> target;
};

/// Keeps the pedal dead for as long as it exists.
class HandleHolder : public Component {
    void OnCreate() override;
    void OnDispose() override;
};
