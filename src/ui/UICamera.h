#pragma once

#include "engine/scene/Component.h"

class Camera;
class UIBackdropBlur;

/// The two cameras that draw the screens: one for the scene's own page and those that are covered, one for the page on
/// top.
class UICamera {
public:
    static constexpr int Layer = 5;

    /// Made on first use in each scene.
    static Ref<Camera> GetCam(bool isTopPage);
    static void RegistCam(Ref<Camera> customCam);
    static void RefreshClearFlag();
    static Ref<UIBackdropBlur> GetUIBackdropBlur();
    /// Gives the top-page camera the band of the normal one: a page drawn by either stands in the same place, so it
    /// neither jumps as it is covered nor reaches into the insets that the scene's own page keeps out of.
    static void MatchTopPageCamera();

private:
    static inline Ref<Camera> cam, camForTopPage;
};

/// Keeps the lobby out of the notch and the gesture bar of a tall screen.
class UICameraIPhoneFit : public Component {
public:
    static void Describe(Type<UICameraIPhoneFit>& type);
    /// The share of the screen's height below the safe area.
    static float GetBottomRate();

private:
    void OnBegin() override;

    Ref<Camera> camera;
    Ref<SceneObject> iphoneCamera;
};
