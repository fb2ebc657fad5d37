/*
 * Samples the widget's position with its time in each LateTick and sets the images along that
 * path, up to blurTime back. OnBegin adds the first sample, so GetPos has two from the first
 * LateTick on.
 */
#include "lists/UIMotionBlur.h"

#include "engine/canvas/Graphic.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(UIMotionBlur, Component);

void UIMotionBlur::Describe(Type<UIMotionBlur>& type) {
    type.Field("blurTime", &UIMotionBlur::blurTime)
        .Field("rectTransform", &UIMotionBlur::rectTransform)
        .Field("images", &UIMotionBlur::images);
}

void UIMotionBlur::OnBegin() {
    AddPos(rectTransform->AnchoredPosition());
    const float count = images.size();
    // Three images get 0.75, 0.5 and 0.25, so even the last stays visible.
    for (size_t i = 0; i < images.size(); ++i) images[i]->SetAlpha((count - i) / (count + 1));
}

Vector2 UIMotionBlur::GetPos(float timeWanted) const {
    size_t to = 1;
    while (to + 1 < poses.size() && (timeWanted < poses[to - 1].z || timeWanted > poses[to].z)) ++to;
    return Vector2::Lerp(poses[to - 1].XY(), poses[to].XY(),
                         Math::InverseLerp(poses[to - 1].z, poses[to].z, timeWanted));
}

void UIMotionBlur::LateTick() {
    const Vector2 here = rectTransform->AnchoredPosition();
    AddPos(here);
    // Subtracts the current position because the images move along with the widget. The trimming
    // below keeps one sample older than blurTime, so the last copy still has one on each side.
    for (size_t i = 0; i < images.size(); ++i)
        images[i]->GetRect()->SetAnchoredPosition(GetPos(Time::Real() - (i + 1.f) / images.size() * blurTime) - here);
    while (poses.size() > 1 && Time::Real() >= poses[1].z + blurTime) poses.erase(poses.begin());
}
