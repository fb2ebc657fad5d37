/*
 * Stretches a row of small arrow images between two scene objects, or from one object to an offset
 * from it, and lets a wave of fading run along them. A setter hangs the arrow under one end and
 * stores both ends; from then on the late tick measures the gap, turns and sizes the arrow, and
 * shows as many elements as fit. Static fields hold the latest arrow and the helper object that
 * marks an offset, for the removal to destroy.
 */
#include "lists/UIGuideArrow.h"

#include <sstream>

#include "data/DictTalkBox.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Reflection.h"
#include "ui/Any.h"
#include "ui/UITag.h"

namespace {

constexpr float minDist = 100;
constexpr float WaveSeconds = 1.3f;
constexpr float AlphaStep = 0.15f;

}  // namespace

REGISTER_COMPONENT(UIGuideArrow, Component);

void UIGuideArrow::Describe(Type<UIGuideArrow>& type) { type.Field("objArrowElt", &UIGuideArrow::objArrowElt); }

Ref<UIGuideArrow> UIGuideArrow::_CreateGuideArrow(Ref<SceneObject> arrowTemplate) {
    m_rtArrow = Instantiate(arrowTemplate);
    m_rtArrow->SetActive(true);
    m_rtArrow->SetName("GuideArrow");
    UITagStatic::AddTag(m_rtArrow, UITag::GUIDE_ARROW);
    return m_rtArrow->GetComponent<UIGuideArrow>();
}

void UIGuideArrow::SetGuideArrow(Ref<SceneObject> trFrom, Ref<SceneObject> trTo, Ref<SceneObject> arrowTemplate) {
    if (trFrom && trTo) _CreateGuideArrow(arrowTemplate)->SetFromTo(trFrom, trTo);
}

void UIGuideArrow::SetGuideArrow(const Tolvenmark::VDictTalkInfo& infoTalk, Ref<SceneObject> arrowTemplate) {
    if (infoTalk.m_eAction() != Tolvenmark::ETalkAction::GuideArrow) return;
    if (infoTalk.m_fParam != 1) return RemoveGuideArrow();

    std::istringstream fields(infoTalk.m_strParam.Text());
    std::string tag;
    Vector3 offset;
    char comma = 0;
    if (!(std::getline(fields, tag, ',') >> offset.x >> comma >> offset.y >> comma >> offset.z))
        return Log::Error("A guide arrow needs \"tag,x,y,z\", not \"{}\"", fields.str());
    if (const Ref<UITag> source = UITag::GetByTag(tag))
        _CreateGuideArrow(arrowTemplate)->SetFromTo(source->Owner(), offset);
}

void UIGuideArrow::RemoveGuideArrow() {
    Destroy(std::exchange(m_trDummy, nullptr));
    Destroy(std::exchange(m_rtArrow, nullptr));
}

// Local x of the arrow points from the target back to the source, as `LateTick` turns it. So the
// pivot is the left edge, 0, when the parent is the target, and the right edge, 1, when it is the
// source.
void UIGuideArrow::HangUnder(Ref<SceneObject> parent, float pivotX) {
    m_rtArrow = Owner();
    Owner()->SetParent(parent);
    AnyStatic::InitTransform(GetRect());
    GetRect()->SetPivot({pivotX, 0.5f});
}

void UIGuideArrow::SetFromTo(Ref<SceneObject> trFrom, Ref<SceneObject> trTo) {
    HangUnder(trTo, 0);
    _trFrom = trFrom;
    _trTo = trTo;
}

void UIGuideArrow::SetFromTo(Ref<SceneObject> trFrom, Vector3 vecTo) {
    HangUnder(trFrom, 1);
    m_trDummy = Any::NewUISceneObject(trFrom, "Dummy");
    // `LateTick` subtracts the two local positions, so the source's own position is added here for
    // the difference to come out as the offset alone.
    m_trDummy->SetLocalPosition(trFrom->LocalPosition() + vecTo);
    _trFrom = trFrom;
    _trTo = m_trDummy;
}

void UIGuideArrow::LateTick() {
    if (!_trFrom || !_trTo) return;
    const Vector3 back = _trFrom->LocalPosition() - _trTo->LocalPosition();
    GetRect()->SetWidth(std::max(minDist, back.Length()));
    Owner()->SetLocalEulerAngles({0, 0, std::atan2(back.y, back.x) * Math::RadToDeg});

    // The count goes by the real distance, not by the width, which is at least `minDist`: at a
    // distance of 50, elements 40 wide give one arrow in a rectangle 100 wide.
    const size_t shown = Math::TruncateToInt(back.Length() / objArrowElt->GetRect()->Width());
    arrowElts.resize(std::max(arrowElts.size(), shown));
    // The vector never shrinks. Elements beyond the count are switched off but still pass through
    // `Flow`, so they are in step when they show again.
    for (size_t i = 0; i < arrowElts.size(); ++i) {
        if (!arrowElts[i]) arrowElts[i] = InstatiateArrowElt(i);
        arrowElts[i]->Owner()->SetActive(i < shown);
        Flow(i);
    }
}

Ref<Image> UIGuideArrow::InstatiateArrowElt(size_t i) {
    const Ref<SceneObject> element = Instantiate(objArrowElt, Owner());
    element->SetName(fmt::format("ArrowElt{}", i));
    element->GetRect()->SetAnchoredPosition({static_cast<float>(i) * element->GetRect()->Width(), 0});
    const Ref<Image> image = element->GetComponent<Image>();
    // Zero alpha is what makes `Flow` start the first fade on element 0.
    image->SetAlpha(0);
    return image;
}

/// The first element fades over and over, and each of the others follows the one before it.
void UIGuideArrow::Flow(size_t i) {
    Image& element = *arrowElts[i];
    if (i > 0) {
        // The alpha drops by one step for each element and wraps round below zero: after 0.4 come
        // 0.25, 0.1, then -0.05 + 1 = 0.95.
        const float alpha = arrowElts[i - 1]->GetColor().a - AlphaStep;
        element.SetAlpha(alpha < 0 ? alpha + 1 : alpha);
    } else if (element.GetColor().a <= 0) {
        element.SetAlpha(1);
        Start(AnyStatic::FadeOut(element.Owner(), WaveSeconds));
    }
}
