/*
 * Loads a car model onto a turning stand, paints it and keeps the camera framed on it. SelectCar
 * swaps the model through SetCarMesh, which also fits the stand and camera to the car's body, and
 * then colours it through SetCarColor. Drags change the pitch, while Tick brings it back to level
 * and applies it, and also matches the camera's viewport to the lobby's. The fields asset and
 * colorID remember what is on the stand, so repeated requests cost nothing.
 */
#include "lobby/garage/CarModelViewer.h"

#include "data/Data.h"
#include "data/DictCar.h"
#include "engine/canvas/Canvas.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "fx/CarRendering.h"
#include "lobby/PageMain.h"
#include "startup/AssetMgr.h"
#include "ui/Any.h"
#include "ui/Damp.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/UITouchScroll.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(CarModelViewer, ModelViewer);
REGISTER_COMPONENT(CarShowRoomViewer, CarModelViewer);

namespace {

constexpr int VerticalAxisDegrees = 90;
constexpr float FitShare = 0.8f, FitFloor = 0.2f;
constexpr const char* Reflection = "GarageB";
constexpr const char* BodyName = "Body";
/// The excavator's arm reaches forward, so it stands back on its plate.
constexpr std::string_view ExcavatorAsset = "poc";
constexpr Vector3 ExcavatorPlace{0, 0, -1};

TWParamPtr FitParam() { return TWParam::New(CarModelViewer::FIT_SECONDS, 0)->Curve(TWCurve::CurveLevel1); }

// The unsigned char matters: std::tolower is undefined for negative values other than EOF, which a
// plain char can hold.
std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return text;
}

}  // namespace

void CarModelViewer::Describe(Type<CarModelViewer>& type) {
    type.Field("carPlate", &CarModelViewer::carPlate).Field("painingTex", &CarModelViewer::painingTex);
    type.Field("testColor", &CarModelViewer::testColor).Field("touchArea", &CarModelViewer::touchArea);
    type.Field("templateEffectYellow", &CarModelViewer::templateEffectYellow)
        .Field("templateEffectGreen", &CarModelViewer::templateEffectGreen)
        .Field("templateEffectFail", &CarModelViewer::templateEffectFail);
    type.Field("matBeforeGlow", &CarModelViewer::matBeforeGlow)
        .Field("matGlowA", &CarModelViewer::matGlowA)
        .Field("matGlowB", &CarModelViewer::matGlowB)
        .Field("matGlowC", &CarModelViewer::matGlowC)
        .Field("glowTextures", &CarModelViewer::glowTextures);
}

// A body of 4.5 or less keeps scale 1, one of 9 gets 0.5 * 0.8 + 0.2 = 0.6, and however long it is
// the scale stays above 0.2. A length of 0 counts as unknown and gives 1.
float CarModelViewer::FitScale(float length) {
    return length > 0 ? std::min(1.f, FIT_LENGTH / length * FitShare + FitFloor) : 1;
}

void CarModelViewer::OnCreate() {
    ModelViewer::OnCreate();
    tab = MainMenu::Type::Car;
    // The exact type is compared so that a derived viewer, which also runs this method, does not
    // take the garage's place.
    if (typeid(*this) == typeid(CarModelViewer)) single = this;
    // The drags start from nothing, so the first levelling step turns the car away from this at once.
    rotateRoot->SetLocalEulerAngles({0, START_YAW, 0});
    // FitTo counts from this resting place, so repeated rises do not add up.
    originCamPos = cam->Owner()->LocalPosition();
    if (!touchArea) return;
    for (const Ref<UITouchScroll> scroll : touchArea->GetComponents<UITouchScroll>()) {
        if (scroll->valideAngle == VerticalAxisDegrees)
            scroll->onDragged.Add(this, &CarModelViewer::OnDragVertical);
        else
            scroll->onDragged.Add(this, &CarModelViewer::OnDrag);
    }
}

void CarModelViewer::OnDispose() {
    // Cleared only if it still points here, as another viewer may have taken the place since.
    if (single.Get() == this) single = nullptr;
    if (touchArea)
        for (const Ref<UITouchScroll> scroll : touchArea->GetComponents<UITouchScroll>())
            scroll->onDragged.RemoveOwner(this);
    ModelViewer::OnDispose();
}

void CarModelViewer::OnDragVertical(float delta, bool isDrag) {
    if (PageMgr::GetPageCount() > 0 || pause) return;
    // The sum is clamped, not the drag: from 5, a drag of 10 stops at 7.5.
    curAngleV = std::clamp(curAngleV + delta, MIN_PITCH, MAX_PITCH);
    RefreshAngle();
    // Restarts the wait before Tick levels the car.
    if (isDrag) timer.Reset();
}

void CarModelViewer::Tick() {
    FitViewport();
    ModelViewer::Tick();
    // The viewport is fitted even under an open page; only the levelling stops.
    if (PageMgr::GetPageCount() > 0 || pause) return;
    // Unclamped: for the first tenth of a second after a drag the factor is a little below 0.
    const float sinceDrag = timer.Elapsed();
    // The pull grows with time: 0.0032 at half a second, and from 1.1 seconds on its full 0.008.
    Damp::Real(curAngleV, LEVELLING * std::min(sinceDrag - LEVELLING_DELAY_SECONDS, 1.f));
    RefreshAngle();
}

void CarModelViewer::FitViewport() {
    // The lobby's layout hangs from the top of its camera's viewport and is as tall as the reference screen where the
    // screen is taller, so the stand is seen through the same window, or a tall car would reach under the top bar.
    const Ref<Canvas> lobby = menuContent ? Canvas::RootOf(menuContent->Owner()) : nullptr;
    const Ref<Camera> screens = lobby ? lobby->GetCamera() : nullptr;
    const Rect area = screens ? screens->viewport : Rect{0, 0, 1, 1};
    // The height of the reference shape at this width, as a share of the screen. With a 16:9
    // reference, a 1200 by 900 screen gives 675 / 900 = 0.75, while a wider screen gives more than
    // 1 and the lobby's own height wins.
    const float referenceHeight = area.width * static_cast<float>(Screen::Width()) * Screen::defaultHeight /
                                  Screen::defaultWidth / static_cast<float>(Screen::Height());
    const float height = std::min(area.height, referenceHeight);
    // Viewport y runs upwards, so the bottom edge is derived from the top one, which stays where
    // it is.
    cam->viewport = {area.x, area.Max().y - height, area.width, height};
}

void CarModelViewer::SelectCar(const std::string& carAsset, int16_t carColorID) {
    // The mesh goes first, because it resets colorID and the colour needs the new car's rendering.
    SetCarMesh(carAsset);
    SetCarColor(carColorID, /*painting*/ false);
}

void CarModelViewer::SetCarMesh(const std::string& carAsset) {
    if (carAsset == asset) return;
    asset = carAsset;
    // Makes the next SetCarColor paint the new model even if its colour is the same as before.
    colorID = -1;
    // The stand and the effect's instances stay; a running effect's glowing copies go with the old car.
    for (const Ref<SceneObject> child : rotateRoot->Children())
        if (child != carPlate && child != effectYellow && child != effectGreen && child != effectFail) Destroy(child);
    // Stays null if no car can be made, and SetCarColor then paints nothing.
    carRendering = nullptr;

    const std::string name = carAsset + "_HD";
    const Ref<SceneObject> car = AssetMgr::obj ? AssetMgr::obj->InstantiateCar(name, rotateRoot) : nullptr;
    if (!car) return;
    car->SetName(name);
    car->SetActive(true);
    car->SetLocalPosition(Vector3::Zero);
    car->SetLocalRotation(Quaternion::Identity);
    car->SetLocalScale(Vector3::One);
    Any::SetLayer(car, Owner()->Layer());
    carRendering = car->AddComponent<CarRendering>();
    carRendering->Init();
    // Has to follow the reset to zero above, which would undo it.
    if (Lower(carAsset) == ExcavatorAsset) car->SetLocalPosition(ExcavatorPlace);
    FitToBody();
}

void CarModelViewer::FitToBody() {
    const Ref<SceneObject> body = carRendering->Owner()->Find(BodyName);
    const Ref<MeshRenderer> renderer = body ? body->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer || !renderer->SharedMesh()) return Log::Warning("Car {} has no {}", asset, BodyName);
    FitTo(renderer->SharedMesh()->LocalBounds().Size());
}

void CarModelViewer::FitTo(Vector3 size) {
    // The z axis is the car's length and y its height.
    UITweenScale::Start(rotateRoot, FitScale(size.z), FitParam());

    const bool tall = size.y > TALL_HEIGHT;
    // The camera moves only when the car crosses the height limit, so cars of one kind do not
    // restart the move.
    if (tall == zoomOut) return;
    zoomOut = tall;
    const float rise = tall ? CAMERA_RISE : 0;
    UITweenPosition::Start(cam->Owner(), {0, originCamPos.y + rise, originCamPos.z - rise}, FitParam());
}

void CarModelViewer::SetCarColor(int16_t carColorID, bool painting) {
    if (carColorID == colorID) return;
    // A previous value of -1 means a fresh model, which gets its colour at once rather than
    // through the painting effect.
    const int16_t previous = std::exchange(colorID, carColorID);
    const VDictCarColor* row = Data::Car().GetCarColor(carColorID);
    if (!row || !carRendering) return;
    Paint(row->GetColor(), painting && previous != -1);
}

// Expects carRendering to be set; SetCarColor checks it first.
void CarModelViewer::Paint(Color color, bool painting) {
    if (!painting) return carRendering->SetColor(color, AssetMgr::obj->GetTexture(Reflection));
    // A development aid: with Shift held the preview shows the scene's test colour, whatever the list says.
    carRendering->Painting(Input::KeyHeld(Key::Shift) ? testColor : color, painingTex);
}

void CarShowRoomViewer::OnCreate() {
    CarModelViewer::OnCreate();
    // Has to come after the base class's OnCreate, which sets the garage's tab. The name single
    // means this class's own field here, which hides the inherited one.
    tab = MainMenu::Type::ShowRoom;
    single = this;
}
