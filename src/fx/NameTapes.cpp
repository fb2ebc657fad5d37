/*
 * Puts name tags over cars and supplies the placing and fading that other car labels share.
 * Register clones the tags from an example object before the component is enabled, and enabling it
 * destroys the example. From then on each frame updates the fade, depth and anchors of the tags,
 * then swaps at most one pair of neighbours, so that nearer tags come later and are drawn on top.
 * The order of `tapes` has to match the sibling order of the objects, since the swap uses a list
 * index as a sibling index.
 */
#include "fx/NameTapes.h"

#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltBase.h"
#include "track/CarCamera.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "track/Track.h"
#include "ui/Any.h"

namespace {

/// Metres along the track from the traced car.
constexpr float NEAR = -1, FAR = 140;
constexpr float RoofClearanceMetres = 0.2f;
// A full fade takes a third of a second.
constexpr float FadePerSecond = 3;

// In canvas units.
constexpr float NamePadding = 22, FlagWidth = 34, NameBesideFlag = 45, ProfileWidth = 72, RectBesideProfile = 80;

constexpr Color RedBackground{0.5f, 0, 0, 0.7f}, RedText{1, 0.64f, 0.5f, 1};
constexpr Color GreenBackground{0, 0.5f, 0, 0.7f}, GreenText{0.5f, 1, 0.64f, 1};

}  // namespace

Vector3 CarLabel::AnchorOf(const CarDriving& car) {
    const Bounds& bounds = car.physic->bounds;
    // Centre plus half the height is the top of the bounds: 0.7 + 0.6 + 0.2 puts the label 1.5 up.
    return Vector3::Up * (bounds.Center().y + bounds.Extents().y + RoofClearanceMetres);
}

float CarLabel::MetresAhead(const CarDriving& car, const CarDriving& of) {
    // On a lap of 1000, a car at 10 counts as 1010 when seen from 990, so it is 20 ahead and not
    // 980 behind.
    return Track::single->MeterNear(car.meter, of.meter) - of.meter;
}

float CarLabel::Faded(float alpha, Ref<CarDriving> car, bool inner) {
    // `inner` is tested first: Tape::Update passes false when its car is gone, and the car is then
    // not touched.
    const bool shows = inner && car->Owner()->ActiveSelf() && car->physic->driftPivot->ActiveSelf();
    return Math::MoveTowards(alpha, shows ? 1 : 0, FadePerSecond * Time::UnscaledDelta());
}

bool CarLabel::LoadPicture(Ref<RawImage> picture, const std::string& profile) {
    // Stays off until the callback, so nothing is shown while the picture is on its way.
    picture->SetEnabled(false);
    if (!UIEltBase::IsUrl(profile)) return false;
    UIEltBase::SetProfile(picture, profile, [picture] {
        // The picture may be gone by the time the callback runs.
        if (picture) picture->SetEnabled(true);
    });
    return true;
}

Tape::Tape(Ref<SceneObject> object, const std::string& name, Ref<CarDriving> car, const std::string& urlProfile,
           const std::string& nationCode, bool isGreen)
    : gameObject(object), car(car), cgAlpha(object->GetComponent<CanvasGroup>()), offsetCar(CarLabel::AnchorOf(*car)) {
    const std::string shownName = name.empty() ? "UNKNOWN" : name;
    object->SetName(fmt::format("NameTape({})", shownName));
    object->SetActive(false);

    const Ref<Text> label = Any::Child<Text>(object, "Rect/Name");
    label->SetText(STR::Literal(shownName));
    label->SetColor(isGreen ? GreenText : RedText);
    // A name 100 wide gives 122, or 156 once a flag is added.
    float width = label->PreferredWidth() + NamePadding;

    const Ref<RawImage> flag = Any::Child<RawImage>(object, "Rect/Nation");
    Any::SetActive(flag, !nationCode.empty());
    if (!nationCode.empty()) {
        UIEltBase::SetNationIcon(flag, nationCode);
        label->GetRect()->SetAnchoredPosition({NameBesideFlag, 0});
        width += FlagWidth;
    }

    const bool hasPicture = CarLabel::LoadPicture(Any::Child<RawImage>(object, "Rect/Profile/Picture"), urlProfile);
    object->Find("Rect/Profile")->SetActive(hasPicture);

    const Ref<RectTransform> plate = object->Find("Rect")->GetRect();
    plate->SetWidth(width);
    // A width of 156 gives -78 without a picture. With one it gives 80 - 114 = -34, which leaves
    // room for it on the left.
    plate->SetAnchoredPosition({hasPicture ? RectBesideProfile - (width + ProfileWidth) / 2 : -width / 2, 0});
    for (const Ref<Image> background : object->GetComponentsInChildren<Image>(true))
        background->SetColor(isGreen ? GreenBackground : RedBackground);
}

void Tape::Update(const CarDriving& traceCar, const SceneObject& camera) {
    bool inner = false;
    if (car) {
        const float ahead = CarLabel::MetresAhead(*car, traceCar);
        const Vector3 fromCamera = car->Owner()->LocalPosition() - camera.LocalPosition();
        // On a bend, a car within range along the track can still be behind the camera, where it
        // has no place on the screen.
        inner = ahead > NEAR && ahead < FAR && Vector3::Dot(camera.Forward(), fromCamera) > 0;
    }
    // The tag of a car that is gone fades out where it last stood, as its anchors are no longer
    // updated.
    alpha = CarLabel::Faded(alpha, car, inner);
    cgAlpha->SetAlpha(alpha);
    gameObject->SetActive(alpha > 0);
    // Lower than the depth of a car in view, so hidden tags drift to the end of the list.
    if (alpha <= 0) z = -1;
    if (alpha <= 0 || !car) return;

    const Vector3 point = car->GetViewportPos(offsetCar);
    z = point.z;
    gameObject->GetRect()->SetAnchors(point.XY(), point.XY());
}

REGISTER_COMPONENT(NameTapes, Component);

void NameTapes::Describe(Type<NameTapes>& type) {
    type.Field("camera", &NameTapes::camera).Field("example", &NameTapes::example);
}

Tape* NameTapes::Register(const std::string& name, Ref<CarDriving> car, const std::string& urlProfile,
                          const std::string& nationCode, bool isGreen) {
    // Enabling has destroyed `example`, so there is nothing left to clone.
    if (Enabled()) return nullptr;
    const Ref<SceneObject> object = Instantiate(example, Owner());
    // Held by pointer, so the returned address stays valid when the vector grows or SwapOnePair
    // reorders it.
    return tapes.emplace_back(std::make_unique<Tape>(object, name, car, urlProfile, nationCode, isGreen)).get();
}

void NameTapes::OnActivate() { DestroyImmediate(example); }

void NameTapes::LateTick() {
    for (const auto& tape : tapes) tape->Update(*camera->traceCar, *camera->Owner());
    SwapOnePair();
}

/// Depths change slowly, so one swap a frame keeps the nearer tags on top.
void NameTapes::SwapOnePair() {
    // Depths of 50, 20, 30 have their first wrong pair at 20 and 30, and become 50, 30, 20.
    const auto nearer = std::ranges::adjacent_find(tapes, [](const auto& a, const auto& b) { return a->z < b->z; });
    if (nearer == tapes.end()) return;
    std::swap(nearer[0], nearer[1]);
    // After the swap this is the farther tag. Moving it down one place pushes the nearer one up,
    // so one call settles both.
    nearer[0]->gameObject->SetSiblingIndex(static_cast<int>(nearer - tapes.begin()));
}
