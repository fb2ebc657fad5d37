#include "story/UITalkAction.h"

#include <cmath>

#include "data/TableEnums.h"
#include "engine/canvas/Canvas.h"
#include "engine/platform/Screen.h"
#include "lists/UIEnabler.h"
#include "track/CarDriving.h"
#include "ui/Any.h"
#include "ui/LobbyHooks.h"
#include "ui/Page.h"
#include "ui/UITag.h"

namespace {

constexpr float CarSpotSize = 250;
/// A car's spot lies this share of the screen above its wheels.
constexpr float CarSpotLift = 0.1f;

/// Which of the usable children an action means, from 0.
std::optional<int> ElementOf(ETalkAction action) {
    switch (action) {
        case ETalkAction::CurtainGroupElt:
        case ETalkAction::MiniTalkElt:
        case ETalkAction::CurtainZoomInElt: return 0;
        case ETalkAction::CurtainGroupElt2:
        case ETalkAction::MiniTalkElt2: return 1;
        default: return std::nullopt;
    }
}

bool NamesTheOpenGarageTab(std::string_view tag) {
    if (!tag.starts_with(UITag::CONTENT_CAR_TAB)) return false;
    const std::optional<EInvenType> open = Lobby::GarageList();
    return open && *open == AnyStatic::ToEnum<EInvenType>(tag.substr(std::string_view(UITag::CONTENT_CAR_TAB).size()));
}

/// The margin around a car's spot, which is no control and has no neighbours to cut.
constexpr float CarSpotMargin = 120;

}  // namespace

Ref<SceneObject> UITalkAction::TargetParameter::GetTarget(ETalkAction eAction, const std::string& strTag) {
    const Ref<UITag> tag = UITag::GetByTag(strTag);
    if (!tag) return {};
    if (auto toSkip = ElementOf(eAction))
        for (const Ref<SceneObject> child : tag->Owner()->Children())
            if (child->ActiveInHierarchy() && !child->GetComponent<UIEnabler>() && (*toSkip)-- == 0) return child;
    return eAction == ETalkAction::CurtainGroup && NamesTheOpenGarageTab(strTag) ? nullptr : tag->Owner();
}

Routine UITalkAction::TouchState::Wait() {
    m_touchState = ETouchState::Wait;
    co_await Until([this] { return m_touchState != ETouchState::Wait; });
    m_touchState = ETouchState::Ready;
}

void UITalkAction::TouchState::Touched() {
    if (m_touchState == ETouchState::Wait) m_touchState = ETouchState::Touched;
}

// A control's hole is snug whether it is tapped or only shown: a wider one showed, and cut, its neighbours.
UITalkAction::CurtainTarget::CurtainTarget(Ref<SceneObject> objTarget, bool /*waitClick*/, Ref<RectTransform> frame)
    : m_tarObject(objTarget), m_frame(frame) {
    if (objTarget->GetComponentInParent<Canvas>()) {
        Measure();
        m_delta = Vector2::One * HolePad * 2;
    } else if (const auto car = objTarget->GetComponent<CarDriving>()) {
        m_isCar = true;
        m_view = car->CarToViewportPoint();
        m_size = Vector2::One * CarSpotSize;
        m_delta = Vector2::One * CarSpotMargin;
    }
}

std::optional<UITalkAction::CurtainTarget> UITalkAction::CurtainTarget::GetCurtainTarget(Ref<SceneObject> object,
                                                                                         bool waitClick,
                                                                                         Ref<RectTransform> frame) {
    if (!object || !object->ActiveInHierarchy()) return std::nullopt;
    return CurtainTarget(object, waitClick, frame);
}

void UITalkAction::CurtainTarget::UpdateView() {
    if (!m_isCar) return Measure();
    m_view = m_tarObject->GetComponent<CarDriving>()->CarToViewportPoint() + Vector3::Up * CarSpotLift;
}

// Where the control is drawn, in the frame's units: its canvas may scale it otherwise than the curtain's does, or lie
// in another band of the screen, so its own units say neither where it shows nor how large.
void UITalkAction::CurtainTarget::Measure() {
    const Rect local = rt()->LocalRect();
    if (!m_frame) {
        m_view = Vector3(ScreenShareOf(m_tarObject));
        m_center = local.Center();
        m_size = rt()->Size();
        return;
    }
    const auto inFrame = [this](Vector2 local) {
        const Vector2 pixel = Canvas::LocalToScreen(m_tarObject, local);
        return Canvas::ScreenToLocal(m_frame->Owner(), pixel).value_or(Vector2::Zero);
    };
    const Vector2 pivot = inFrame(Vector2::Zero), low = inFrame(local.Min()), high = inFrame(local.Max());
    const Rect frame = m_frame->LocalRect();
    const Vector2 fromCorner = pivot - frame.Min();
    m_view = Vector3(fromCorner.x / frame.width, fromCorner.y / frame.height, 0);
    m_center = (low + high) / 2 - pivot;
    m_size = {std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

ImageType UITalkAction::CurtainTarget::imgCircleType() const {
    if (m_isCar) return ImageType::Simple;
    // Both widths in pixels: the canvas is scaled to the screen, so its units are not the screen's.
    const Rect rect = rt()->LocalRect();
    const float left = Canvas::LocalToScreen(m_tarObject, rect.Min()).x;
    const float right = Canvas::LocalToScreen(m_tarObject, rect.Max()).x;
    return std::abs(right - left) > Screen::Width() / 2.f ? ImageType::Sliced : ImageType::Simple;
}

Vector2 UITalkAction::ScreenShareOf(Ref<SceneObject> widget) {
    const Vector2 pixel = Canvas::LocalToScreen(widget, Vector2::Zero);
    return {pixel.x / Screen::Width(), pixel.y / Screen::Height()};
}

RoutineHandle UITalkAction::SaftRoutine(Routine routine) {
    return ownerPage ? ownerPage->Start(std::move(routine)) : Start(std::move(routine));
}

Ref<Component> UITalkAction::GetRaycaster() const { return ownerPage ? Ref<Component>(ownerPage->raycaster) : nullptr; }

void UITalkAction::SetRaycaster(bool enable) {
    if (!GetRaycaster()) return Log::Warning("graphicRaycaster is null.");
    ownerPage->raycaster.SetRaycaster(enable);
}
