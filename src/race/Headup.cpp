/*
 * Draws the two read-outs that trail beside cars: the traced car's speed, and a rival's place and
 * distance. CarMarker does the shared work. In LateTick it steps one animation clock forwards or
 * backwards, asks the subclass for its car, has it write its texts, then places the ring, line and
 * gauge on the page. Showing has two steps: activating the object lets OnBegin run, and until then
 * BeginShowing refuses, so the subclasses ask again from their own OnBegin. MakeRoom builds the
 * meshes beforehand with the widest texts.
 */
#include "race/Headup.h"

#include <numbers>

#include "account/AccountDataServices.h"
#include "account/AccountOption.h"
#include "data/Parse.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "race/HudPanels.h"
#include "race/Race.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "track/Track.h"
#include "ui/Damp.h"
#include "ui/PageMgr.h"
#include "wire/MathV.h"

namespace {

constexpr float KMH_2_MIH = 0.6213709712f;

// The animation's stages, in seconds.
constexpr float SHOW_FADE_TIME = 0.4f, SHOW_ROUND_LENGTH = 0.2f;
// Line A draws from 0.1 to 0.2 s and line B from 0.2 to 0.3 s, so the second starts as the first
// is complete.
constexpr float SHOW_LINEA_START = 0.1f, SHOW_LINEA_LENGTH = 0.1f, SHOW_LINEB_START = 0.2f, SHOW_LINEB_LENGTH = 0.1f;
// Offsets at which a text toggles: on, off, then on for good. The count must stay odd, or the
// texts would end dark.
constexpr std::array SHOW_TWINKLES{0.f, 0.07f, 0.14f};
constexpr float RingBlinkSeconds = 0.05f;

constexpr float OutlineFill = 0.8f;
constexpr float OutlineRightDegrees = -36, OutlineLeftDegrees = 144;
constexpr float CornerInsetMetres = 0.3f;

// In canvas units.
constexpr float PREFER_LINE_X = 28, PREFER_LINE_Y = 78;
constexpr float GaugeWidth = 180, RingRadius = 12, SwingMargin = 20;
/// The figures stand this high on the rule, and the rule ends this far short of the gauge's width.
constexpr float GaugeHeight = 64, GaugeEdge = 12;
/// Half the diagonal of the ring's box, which turns with the ring.
constexpr float RingReach = RingRadius * std::numbers::sqrt2_v<float>;

constexpr int RivalSuffixSize = 28;
constexpr int LongestPlace = 99;
constexpr int MaxRivalMetres = 99;

/// `side` is 1 for the right corner, -1 for the left and 0 for the middle.
Vector2 RearOnScreen(const CarDriving& car, float side) {
    const CarPhysic& physic = *car.physic;
    const Vector3 extents = physic.bounds.Extents();
    // Measured from the body's position in the car's own axes: with a half width of 0.9 m, the
    // left corner lies at x = -0.6. Only the height takes the bounds' centre into account.
    const Vector3 rear(side * (extents.x - CornerInsetMetres), physic.bounds.Center().y, -extents.z);
    return Camera::Main()->WorldToViewport(physic.body->Position() + physic.body->TransformDirection(rear)).XY();
}

/// The screen's safe band, in the coordinates of a page of that size centred on the screen.
Rect SafeBandOnPage(Vector2 page) {
    const Rect safe = Screen::SafeArea();
    const Vector2 screen = Screen::Size();
    const auto onPage = [&](Vector2 pixel) {
        // On a screen 1080 pixels wide and a page 720 wide, pixel 270 becomes (0.25 - 0.5) * 720 =
        // -180.
        return Vector2::Scale(Vector2(pixel.x / screen.x, pixel.y / screen.y) - Vector2::One / 2, page);
    };
    return Rect::FromCorners(onPage(safe.Min()), onPage(safe.Max()));
}

}  // namespace

REGISTER_COMPONENT(CarMarker, Component);
REGISTER_COMPONENT(Headup, CarMarker);
REGISTER_COMPONENT(HeadupRival, CarMarker);

void CarMarker::Describe(Type<CarMarker>& type) {
    type.Field("rtThis", &CarMarker::rtThis)
        .Field("rtLineA", &CarMarker::rtLineA)
        .Field("rtLineB", &CarMarker::rtLineB)
        .Field("rtCircleRot", &CarMarker::rtCircleRot)
        .Field("rtCircleOutlne", &CarMarker::rtCircleOutlne)
        .Field("imgCircleOutline", &CarMarker::imgCircleOutline)
        .Field("imgCircleRot", &CarMarker::imgCircleRot)
        .Field("imgLineB", &CarMarker::imgLineB);
}

void CarMarker::OnBegin() {
    if (const Ref<PageMgr> page = Page::Mgr()) rect = page->GetRect()->Size();
    ready = true;
}

// Sets isShowing, which means that the animation is running, in either direction. The clock is not
// reset, so a marker caught while hiding draws itself again from where it stood.
bool CarMarker::BeginShowing() {
    Owner()->SetActive(true);
    if (!ready) return false;
    isShow = isShowing = mustPreferPos = true;
    return true;
}

// The object stays active while the animation runs backwards; Animate() switches it off once the
// clock is back at 0.
void CarMarker::BeginHiding() {
    isShow = false;
    isShowing = true;
}

// The gauge goes towards the roomier half: a car at 0.4 of the screen's width gets it on the
// right.
void CarMarker::ChooseSide() {
    if (const Ref<CarDriving> car = Car()) SetRight(RearOnScreen(*car, 0).x < 0.5f);
}

// Does nothing when the side is unchanged. As isRight starts out true, the parts must be laid out
// for the right side to begin with. Line B's fill origin and pivot change together, so that it
// grows outwards from the joint on both sides.
void CarMarker::SetRight(bool right) {
    if (std::exchange(isRight, right) == right) return;
    imgLineB->SetFillOrigin(right ? FillOrigin::Left : FillOrigin::Right);
    rtCircleOutlne->Owner()->SetLocalEulerAngles({0, 0, right ? OutlineRightDegrees : OutlineLeftDegrees});
    rtLineB->SetPivot({right ? 0.f : 1.f, 0});
}

void CarMarker::LateTick() {
    if (!isShow && !isShowing) return;
    // Comes before the car is looked up, so that a marker whose car is gone can still finish
    // hiding.
    if (isShowing) Animate();
    const Ref<CarDriving> car = Car();
    if (!car) return;

    elapsedTwinkle += Time::UnscaledDelta();
    if (elapsedTwinkle > RingBlinkSeconds) {
        elapsedTwinkle = 0;
        imgCircleRot->SetEnabled(!imgCircleRot->Enabled());
    }
    WriteTexts(*car);
    Follow(*car);
}

void CarMarker::Animate() {
    const float end = isShow ? SHOW_FADE_TIME : 0;
    elapsedShow = Math::MoveTowards(elapsedShow, end, Time::UnscaledDelta());
    rateLineA = Math::Clamp01((elapsedShow - SHOW_LINEA_START) / SHOW_LINEA_LENGTH);
    imgLineB->SetFillAmount((elapsedShow - SHOW_LINEB_START) / SHOW_LINEB_LENGTH);
    imgCircleOutline->SetFillAmount(std::min(1.f, elapsedShow / SHOW_ROUND_LENGTH) * OutlineFill);
    TwinkleTexts();

    // MoveTowards lands on the end value itself, so an exact comparison is enough.
    if (elapsedShow != end) return;
    isShowing = false;
    if (!isShow) Owner()->SetActive(false);
}

// A text is lit while an odd number of its moments has passed. With a start of 0.16 it is lit from
// 0.16 to 0.23, dark until 0.30, then lit. With 0.26 the last moment is 0.40, the animation's end.
void CarMarker::Twinkle(std::initializer_list<Ref<Text>> texts, float start) const {
    // The last blink ends with the animation, where rounding must not leave the texts dark.
    const auto reached = [&](float moment) { return elapsedShow >= std::min(start + moment, SHOW_FADE_TIME); };
    const bool isLit = std::ranges::count_if(SHOW_TWINKLES, reached) % 2 == 1;
    for (const Ref<Text> text : texts) text->SetEnabled(isLit);
}

void CarMarker::BuildMeshesAhead() {
    // A marker already on screen is left alone, as the last step here would hide it.
    if (Owner()->ActiveSelf()) return;
    Owner()->SetActive(true);
    if (const Ref<Canvas> canvas = Canvas::RootOf(Owner()))
        for (const Ref<Graphic>& graphic : Owner()->GetComponentsInChildren<Graphic>())
            graphic->BuildOnce(canvas->ScaleFactor());
    Owner()->SetActive(false);
}

// `shown` remembers the digit last written, so the text is touched only when the digit changes.
// Whoever sets the text directly must restore it or reset that memory.
void CarMarker::WriteDigit(Text& text, int& shown, int digit) {
    if (std::exchange(shown, digit) != digit) text.SetText(digit < 0 ? "" : Parse::Digit(digit));
}

// The ring stays on the car's corner and the gauge beside it, within the screen's safe band whatever the car does:
// on a tall screen the camera lets a car that hugs the wall put its corner past the screen's edge.
void CarMarker::Follow(const CarDriving& car) {
    const float side = isRight ? 1 : -1;
    const Rect band = SafeBandOnPage(rect);
    const Vector2 corner = Vector2::Scale(RearOnScreen(car, side) - Vector2::One / 2, rect);
    // The ring's centre keeps RingReach, about 17 units, from the band's edges: on a band from
    // -360 to 360 its x stays within about ±343.
    const Vector2 anchor = {std::clamp(corner.x, band.x + RingReach, band.Max().x - RingReach),
                            std::clamp(corner.y, band.y + RingReach, band.Max().y - RingReach)};
    rtThis->SetAnchoredPosition(anchor);

    const Vector2 preferred = anchor + Vector2(side * PREFER_LINE_X, PREFER_LINE_Y);
    // The first frame after a show jumps straight to the preferred place; later frames glide, also
    // after a change of side.
    if (std::exchange(mustPreferPos, false))
        linePos = preferred;
    else
        Damp::ing20.Realtime(linePos, preferred);
    const float edge = rect.x / 2;
    // The gauge extends GaugeWidth outwards from the joint. For a band from -360 to 360 the joint
    // may lie from -348 to 180 on the right side, and from -180 to 348 on the left.
    const float nearest = band.x + (isRight ? GaugeEdge : GaugeWidth);
    const float farthest = band.Max().x - (isRight ? GaugeWidth : GaugeEdge);
    // The joint is kept no lower than the ring, but the limit at the top is applied last and wins.
    linePos = {std::clamp(linePos.x, nearest, farthest),
               std::min(std::max(linePos.y, anchor.y), band.Max().y - GaugeHeight)};

    const Vector2 line = linePos - anchor;
    rtLineB->SetAnchoredPosition(line);
    rtCircleRot->Owner()->SetLocalEulerAngles({0, 0, MathV::DirDegree(line.Normalized())});
    // The ring's radius is taken off the length: an offset of (28, 78) is about 82.9 long and
    // leaves 70.9. A joint inside the ring gives 0 instead of a negative height.
    rtLineA->SetHeight(std::max(0.f, (line.Length() - RingRadius) * rateLineA));

    // Tested on the preferred place, not the clamped one, which stops short of the edge. On a page
    // 720 wide, the right side gives way once the ring passes x = 312. The left side gives way
    // only near the opposite edge, so the marker does not flutter between them.
    if (!isShowing && side * preferred.x > edge - SwingMargin) SetRight(!isRight);
}

void Headup::Describe(Type<Headup>& type) {
    type.Field("km", &Headup::km)
        .Field("speed100", &Headup::speed100)
        .Field("speed010", &Headup::speed010)
        .Field("speed001", &Headup::speed001);
}

void Headup::OnBegin() {
    // Must come first: it sets `ready`, without which the Show() below would be refused.
    CarMarker::OnBegin();
    const AccountOption* option = AccountData::Option();
    // Miles need an option that exists, has the unit determined and does not choose kilometres;
    // otherwise the display stays in km/h.
    useKmh = !option || !option->IsDeterminUseKMeter() || option->isUseKmeter();
    if (!useKmh) km->SetText("MI/H");
    Show();
}

void Headup::Show() {
    // The side is chosen only from fully hidden; a marker still fading out keeps its side.
    if (BeginShowing() && elapsedShow == 0) ChooseSide();
}

void Headup::Hide() {
    if (isShow) BeginHiding();
}

Ref<CarDriving> Headup::Car() const { return Race::single ? Race::single->traceCar : nullptr; }

void Headup::TwinkleTexts() const { Twinkle({km, speed100, speed010, speed001}, isRight ? SHOW_SPEED : SHOW_ORDER); }

void Headup::WriteTexts(const CarDriving& car) {
    // Kept to three digits, from 0 to 999. Leading zeros are blank: 45 shows as 4 and 5, while 105
    // keeps its middle 0, because the tens test looks at the whole speed.
    const int speed = std::max(0, Math::TruncateToInt(car.physic->spdKm * (useKmh ? 1 : KMH_2_MIH))) % 1000;
    WriteDigit(*speed100, prevSpd100, speed >= 100 ? speed / 100 : -1);
    WriteDigit(*speed010, prevSpd010, speed >= 10 ? speed / 10 % 10 : -1);
    WriteDigit(*speed001, prevSpd001, speed % 10);
}

void Headup::MakeRoom() {
    // A figure in each digit, and then what they showed: each is written as the speed changes.
    const std::array digits{speed100, speed010, speed001};
    std::array<std::string, digits.size()> shown;
    for (size_t i = 0; i < digits.size(); ++i) {
        shown[i] = digits[i]->GetText();
        digits[i]->SetText(Parse::Digit(8));
    }
    BuildMeshesAhead();
    // The old texts must come back because the prevSpd fields still describe them; WriteDigit
    // would skip a digit that it believes is already there.
    for (size_t i = 0; i < digits.size(); ++i) digits[i]->SetText(shown[i]);
}

void HeadupRival::Describe(Type<HeadupRival>& type) {
    type.Field("order", &HeadupRival::order)
        .Field("meter", &HeadupRival::meter)
        .Field("dist10", &HeadupRival::dist10)
        .Field("dist01", &HeadupRival::dist01);
}

void HeadupRival::OnBegin() {
    CarMarker::OnBegin();
    // Repeats a Show() that came before the marker had begun and could do no more than store its
    // car.
    if (focused) Show(focused);
}

void HeadupRival::MakeRoom() {
    // The longest place and a figure in each digit, so that their texts have room for any other; each is written
    // before it is shown.
    order->SetText(PlaceText(LongestPlace, RivalSuffixSize));
    // The sample place is now in the text, so the remembered one is dropped to force the next
    // write.
    prevPos = -1;
    for (const Ref<Text>& digit : {dist10, dist01}) digit->SetText(Parse::Digit(8));
    BuildMeshesAhead();
}

void HeadupRival::Show(Ref<CarDriving> car) {
    // During a fade-out the new car is ignored, and the marker comes back with the old one.
    if (elapsedShow == 0) focused = car;
    if (BeginShowing() && elapsedShow == 0) ChooseSide();
}

void HeadupRival::TwinkleTexts() const {
    Twinkle({order}, isRight ? SHOW_ORDER : SHOW_SPEED);
    Twinkle({meter, dist10, dist01}, isRight ? SHOW_SPEED : SHOW_ORDER);
}

void HeadupRival::WriteTexts(const CarDriving& car) {
    if (std::exchange(prevPos, car.posRacer) != car.posRacer) order->SetText(PlaceText(car.posRacer, RivalSuffixSize));

    float gap = car.meter - Race::single->traceCar->meter;
    // A rival just past the start line has the smaller reading: at 10 m, with the player at 990 m
    // of a 1000 m track, -980 becomes 20.
    if (gap < 0) gap += Track::single->total_distance;
    const int metres = Math::Clamp(Math::CeilToInt(gap), 0, MaxRivalMetres);
    // The tens are not blanked here: 7 metres reads 07.
    WriteDigit(*dist10, prevDist10, metres / 10);
    WriteDigit(*dist01, prevDist01, metres % 10);
}
