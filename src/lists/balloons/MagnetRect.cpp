#include "lists/balloons/MagnetRect.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIList.h"
#include "ui/LobbyHooks.h"
#include "ui/PageMgr.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(MagnetRect, Component);

namespace {

using Side = MagnetRect::Side;

constexpr float OpenSeconds = 0.2f, CloseSeconds = 0.1f;

Vector2 ScreenShareOf(Ref<SceneObject> target) {
    const Vector2 pixel = Canvas::LocalToScreen(target, target->GetRect()->LocalRect().Center());
    return {pixel.x / Screen::Width(), pixel.y / Screen::Height()};
}

/// The share of the screen's height, from its foot, up to which a board beside a lobby control may reach: the top
/// bar is as much an edge as the screen's, since a board over it hides the level and the money it is there to show.
float CeilingShare(const SceneObject& target) {
    const Ref<SceneObject> strip = Lobby::TopBar();
    if (!strip || !strip->ActiveInHierarchy()) return 1;
    if (target.GetComponentInParent<Page>() != strip->GetComponentInParent<Page>()) return 1;
    const float foot = Canvas::LocalToScreen(strip, strip->GetRect()->LocalRect().Min()).y / Screen::Height();
    return foot > 0 && foot < 1 ? foot : 1;
}

/// How far something of that length, centred on the anchor, must move along an axis to stay off the screen's edges.
float ShiftInward(const MagnetRect::Layout& layout, int axis, float length, float limit) {
    const float needed = length / 2 + MagnetRect::GAP;
    const float overLow = needed - layout.screen[axis] * layout.anchor[axis];
    const float overHigh = needed - layout.screen[axis] * (1 - layout.anchor[axis]);
    const bool lowGoesFirst = axis == 0 || overHigh <= 0;
    if (overLow > 0 && lowGoesFirst) return std::min(overLow, limit);
    return overHigh > 0 ? -std::min(overHigh, limit) : 0;
}

/// The share of the screen's height, from its foot, up to which a board placed above its target reaches as drawn: the
/// canvas is as high as the screen in its own units, which a tall screen makes more than the reference height.
float TopOfBoardAbove(const MagnetRect::Layout& layout, float canvasHeight) {
    return layout.anchor.y + (layout.target.y / 2 + layout.arrow.y / 2 + layout.content.y) / canvasHeight;
}

/// A row that its list has partly scrolled out of sight gets the board at the edge of what is seen.
void FollowListEdge(const SceneObject& row, Side side, MagnetRect::MagnetPos& place) {
    if (!row.Parent() || !row.Parent()->GetComponent<UIList>()) return;
    const Ref<RectTransform> list = row.Parent()->GetRect();
    const float y = row.GetRect()->AnchoredPosition().y, halfHeight = row.GetRect()->Height() / 2;
    const auto follow = [&](float edge) {
        const bool cuts = std::abs(y + halfHeight) <= edge && edge <= std::abs(y - halfHeight);
        if (cuts) place.BoardPos.y = std::abs(y) - edge;
        return cuts;
    };
    const float topEdge = list->AnchoredPosition().y * list->Pivot().y;
    if ((side != Side::Below && follow(topEdge)) || side == Side::Above) return;
    follow(topEdge + list->Owner()->Parent()->GetRect()->Height());
}

}  // namespace

void MagnetRect::Describe(Type<MagnetRect>& type) {
    type.Field("rtArrow", &MagnetRect::rtArrow)
        .Field("magnetBoard", &MagnetRect::magnetBoard)
        .Field("magnetContent", &MagnetRect::magnetContent);
}

void MagnetRect::OnCreate() {
    Page::InitCanvasScaler(Owner());
    scaler = GetComponent<CanvasScaler>();
    rtMagnetBoard = magnetBoard->GetRect();
    rtContent = magnetContent->GetRect();
}

float MagnetRect::GetTextStringLength(std::string_view str, Ref<Text> text) { return text->WidthOf(str); }

void MagnetRect::SetTarget(Ref<SceneObject> target, const std::any& info) {
    StopAllRoutines();
    if (objTarget && objTarget == target) {
        objTarget = {};
        return MagentHide();
    }
    objTarget = target;
    trace = false;
    targetAnchor = {};
    MagnetShow();
    UpdateSizeWithInfo(info);
    SetPosition(target);
    Start(WatchFocus(target));
}

void MagnetRect::MagnetShow() {
    if (tween) tween->onCompleteFunc.RemoveAll();
    UITweenScale::Start(magnetBoard, 0, 1, TWParam::New(OpenSeconds)->Curve(TWCurve::Back));
    if (checkInput) Start(WatchTouches());
}

void MagnetRect::MagentHide() {
    StopAllRoutines();
    tween =
        UITweenScale::Start(magnetBoard, 0, TWParam::New(CloseSeconds)->Curve(TWCurve::CurveLevel2)->DisableOnFinish());
    tween->onCompleteFunc.Add(this, &MagnetRect::Hide);
}

void MagnetRect::Hide() {
    objTarget = {};
    targetAnchor = {};
    Owner()->SetActive(false);
}

Side MagnetRect::ChooseSide(const Layout& layout) {
    const Vector2 needed = layout.content + layout.arrow + layout.target / 2;
    const Vector2 before = Vector2::Scale(layout.screen, layout.anchor) - needed;
    const Vector2 after = Vector2::Scale(layout.screen, Vector2::One - layout.anchor) - needed;
    const bool isWide = layout.target.x >= TARGET_SIZE_RATE * layout.target.y;
    const bool isTall = !isWide && layout.target.y >= TARGET_SIZE_RATE * layout.target.x;

    if (!isTall && after.y > 0) return Side::Above;
    if (!isTall && before.y > 0) return Side::Below;
    if (!isWide && before.x > 0 && before.x > after.x) return Side::Left;
    if (!isWide && after.x > 0 && after.x >= before.x) return Side::Right;
    return Side::None;
}

MagnetRect::MagnetPos MagnetRect::PlaceOn(Side side, const Layout& layout) {
    if (side == Side::None) return {};
    constexpr float ArrowRollBySide[] = {0, 180, 90, -90};
    const int away = side == Side::Above || side == Side::Below ? 1 : 0, along = 1 - away;
    const float direction = side == Side::Above || side == Side::Right ? 1 : -1;

    MagnetPos place{.ArrowAngle = {0, 0, ArrowRollBySide[ToInt(side)]}};
    place.BoardPos[away] = direction * layout.target[away] / 2;
    place.BoardPos[along] = ShiftInward(layout, along, layout.arrow[along], layout.target[along] / 2);
    place.ContentPos[away] = direction * (layout.content[away] + layout.arrow[away]) / 2;
    place.ContentPos[along] =
        ShiftInward(layout, along, layout.content[along], (layout.content[along] - layout.arrow[along]) / 2);
    place.Pivot[away] = direction > 0 ? 0 : 1;
    place.Pivot[along] = layout.anchor[along];
    return place;
}

void MagnetRect::SetPosition(Ref<SceneObject> target) {
    const Vector2 anchor = ScreenShareOf(target);
    if (targetAnchor == Vector2::Zero) targetAnchor = anchor;
    rtMagnetBoard->SetAnchors(anchor, anchor);
    rtArrow->SetAnchors(anchor, anchor);

    const float ceiling = anchor.y < CeilingShare(*target) ? CeilingShare(*target) : 1;
    const Vector2 screen = scaler->ReferenceResolution();
    const Layout whole{screen, anchor, target->GetRect()->Size(), rtContent->Size(), rtArrow->Size()};
    Layout layout{
        {screen.x, screen.y * ceiling}, {anchor.x, anchor.y / ceiling}, whole.target, whole.content, whole.arrow};
    Side side = ChooseSide(layout);
    // Room above is reckoned with the whole arrow, half of which the board hides; so a board of two lines may fit
    // under the top bar as drawn though not as reckoned against it, and it then still points down at its target.
    if (ceiling < 1 && side != Side::Above && ChooseSide(whole) == Side::Above &&
        TopOfBoardAbove(whole, GetRect()->Height()) <= ceiling) {
        layout = whole;
        side = Side::Above;
    }
    MagnetPos place = PlaceOn(side, layout);
    if (side != Side::None) FollowListEdge(*target, side, place);

    rtMagnetBoard->SetAnchoredPosition(place.BoardPos);
    rtContent->SetAnchoredPosition(place.ContentPos);
    rtMagnetBoard->SetPivot(place.Pivot);
    rtArrow->SetAnchoredPosition(Vector2::Zero);
    rtArrow->Owner()->SetEulerAngles(place.ArrowAngle);
    trace = true;
}

Routine MagnetRect::WatchFocus(Ref<SceneObject> target) {
    const Ref<Page> page = target->GetComponentInParent<Page>();
    if (!page) co_return;
    co_await Until([page] { return !PageMgr::CheckFocused(page); });
    MagentHide();
}

Routine MagnetRect::WatchTouches() {
    for (;;) {
        co_await NextFrame();
        if (Input::PointerPressed() && UIEltTalkBalloon::CheckTouchAnotherArea(Owner())) break;
        if (targetAnchor == Vector2::Zero || !trace || !objTarget) continue;
        if (Vector2::Distance(ScreenShareOf(objTarget), targetAnchor) > DIST_DRAG) break;
        SetPosition(objTarget);
    }
    MagentHide();
}

void MagnetRect::StartTimer(float seconds) {
    remainSec = seconds;
    Start(RemainTimer(), "RemainTimer");
}

Routine MagnetRect::RemainTimer() {
    float seconds = remainSec;
    do {
        RemainTimerUpdate(seconds);
        co_await RealSeconds(1);
    } while (--seconds > 0);
    MagentHide();
}
