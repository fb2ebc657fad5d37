#include "story/UITalkAction.h"

#include "account/AccountEnums.h"
#include "engine/canvas/Canvas.h"
#include "engine/platform/Screen.h"
#include "lists/UIEnabler.h"
#include "lobby/garage/ContentCar.h"
#include "track/CarDriving.h"
#include "ui/Any.h"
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
    const std::optional<EInvenType> open = ContentCar::GetCurSelectTab();
    return open && *open == AnyStatic::ToEnum<EInvenType>(tag.substr(std::string_view(UITag::CONTENT_CAR_TAB).size()));
}

/// What is to be tapped gets more room than what is only shown.
float MarginAround(Vector2 size, bool waitClick) {
    const float side = (size.x + size.y) / 2;
    return waitClick ? std::min(side * 0.5f + 40, 120.f) : std::min(side * 0.25f + 20, 50.f);
}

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

UITalkAction::CurtainTarget::CurtainTarget(Ref<SceneObject> objTarget, bool waitClick) : m_tarObject(objTarget) {
    if (objTarget->GetComponentInParent<Canvas>()) {
        m_view = Vector3(ScreenShareOf(objTarget));
        m_center = rt()->LocalRect().Center();
        m_size = rt()->Size();
        m_delta = Vector2::One * MarginAround(m_size, waitClick);
    } else if (const auto car = objTarget->GetComponent<CarDriving>()) {
        m_isCar = true;
        m_view = car->CarToViewportPoint();
        m_size = Vector2::One * CarSpotSize;
        m_delta = Vector2::One * MarginAround(m_size, /*waitClick*/ true);
    }
}

std::optional<UITalkAction::CurtainTarget> UITalkAction::CurtainTarget::GetCurtainTarget(Ref<SceneObject> object,
                                                                                         bool waitClick) {
    if (!object || !object->ActiveInHierarchy()) return std::nullopt;
    return CurtainTarget(object, waitClick);
}

void UITalkAction::CurtainTarget::UpdateView() {
    m_view = m_isCar ? m_tarObject->GetComponent<CarDriving>()->CarToViewportPoint() + Vector3::Up * CarSpotLift
                     : Vector3(ScreenShareOf(m_tarObject));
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
