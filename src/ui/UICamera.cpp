/*
 * Keeps the two cameras that draw the interface, one for ordinary pages and one for the top page,
 * and fits them to the screen's safe area. `GetCam` makes either on demand, while `RegistCam` puts
 * a scene's own camera in the ordinary place. After each such change the top camera copies the
 * ordinary one's viewport and clear mode, so the two stay in step. `UICameraIPhoneFit` narrows a
 * viewport in the lobby on long screens.
 */
#include "ui/UICamera.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "ui/LobbyHooks.h"
#include "ui/PageHooks.h"
#include "ui/PageMgr.h"
#include "ui/ScreenShape.h"
#include "ui/UIBackdropBlur.h"

REGISTER_COMPONENT(UICameraIPhoneFit, Component);

namespace {

/// A safe area this high counts as the whole screen.
constexpr float FullHeightShare = 0.999f;

Ref<Camera> NewCamera(bool isTopPage) {
    const auto object = SceneObject::Create(isTopPage ? "UICameraC" : "UICamera");
    object->SetLayer(UICamera::Layer);
    const auto camera = object->AddComponent<Camera>();
    camera->cullingMask = LayerMask{1u << UICamera::Layer};
    camera->orthographic = Scenes::ActiveName() != "Main";
    camera->orthographicSize = 100;
    camera->fieldOfView = 60;
    camera->nearClip = 0.1f;
    camera->farClip = 1000;
    // The higher depth draws the top page after the ordinary ones, and clearing only depth keeps
    // the picture beneath.
    camera->depth = isTopPage ? 2 : 0;
    camera->clearMode = ClearMode::Depth;
    return camera;
}

/// In today's pixels: the game may have lowered its resolution since start-up.
Rect ScaledSafeArea() {
    const Rect safe = ScreenShape::safeArea;
    // The safe area was measured at the original height: at half that height, a margin of 100
    // pixels becomes 50.
    const float scale = static_cast<float>(Screen::Height()) / ScreenShape::originScreenHeight;
    return {safe.x * scale, safe.y * scale, safe.width * scale, safe.height * scale};
}

}  // namespace

Ref<Camera> UICamera::GetCam(bool isTopPage) {
    Ref<Camera>& wanted = isTopPage ? camForTopPage : cam;
    // Also true once a camera has been destroyed, so a new one is made in its place.
    if (!wanted) {
        wanted = NewCamera(isTopPage);
        MatchTopPageCamera();
        RefreshClearFlag();
    }
    return wanted;
}

void UICamera::RegistCam(Ref<Camera> customCam) {
    cam = customCam;
    MatchTopPageCamera();
    RefreshClearFlag();
}

void UICamera::MatchTopPageCamera() {
    if (cam && camForTopPage) camForTopPage->viewport = cam->viewport;
}

void UICamera::RefreshClearFlag() {
    if (!cam) return;
    // Depth is left uncleared only while a race runs that does not need it cleared and no page is
    // open, so call this again when any of these changes.
    const bool onlyHudShows = PageOf::RaceRunning() && !PageOf::RaceNeedsClearedDepth() && PageMgr::GetPageCount() == 0;
    cam->clearMode = onlyHudShows ? ClearMode::Nothing : ClearMode::Depth;
    if (camForTopPage) camForTopPage->clearMode = cam->clearMode;
}

Ref<UIBackdropBlur> UICamera::GetUIBackdropBlur() {
    // The ordinary camera's effect comes first. Asking may create either camera, as both go
    // through `GetCam`.
    const auto blur = GetCam(false)->GetComponent<UIBackdropBlur>();
    return blur ? blur : GetCam(true)->GetComponent<UIBackdropBlur>();
}

void UICameraIPhoneFit::Describe(Type<UICameraIPhoneFit>& type) {
    type.Field("camera", &UICameraIPhoneFit::camera).Field("iphoneCamera", &UICameraIPhoneFit::iphoneCamera);
}

void UICameraIPhoneFit::OnBegin() {
    Log::Info("UICameraIPhoneFit Called");
    if (!ScreenShape::longHeight || !Lobby::Shown()) return;
    const float height = Screen::Height();
    const Rect safe = ScaledSafeArea();
    Log::Info("UICameraIPhoneFit Height(Screen:{}, Safe:{})", height, safe.height);
    if (safe.height >= FullHeightShare * height) return;

    // Only the height shrinks. On a screen 2400 high, a safe area from 60 with a height of 2250
    // gives y 0.025 and height 0.9375.
    camera->viewport = {0, safe.y / height, 1, safe.height / height};
    Log::Info("Canvas Top Visible Rate (FromBottom:{:.1f}%, SizeRate:{:.1f}%)", camera->viewport.y * 100,
              camera->viewport.height * 100);
    UICamera::MatchTopPageCamera();
    if (iphoneCamera) iphoneCamera->SetActive(true);
}

// Answers the share of the screen below the safe area, 60 / 2400 = 0.025 in the same example, and
// 0 where the area fills the screen. Unlike `OnBegin`, it does not ask whether the lobby is shown.
float UICameraIPhoneFit::GetBottomRate() {
    if (!ScreenShape::longHeight) return 0;
    const float height = Screen::Height();
    const Rect safe = ScaledSafeArea();
    Log::Info("GetBottomRate (Screen:{}, Safe:{})", height, safe.height);
    return safe.height >= FullHeightShare * height ? 0 : safe.y / height;
}
