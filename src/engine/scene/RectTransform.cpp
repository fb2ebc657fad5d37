/*
 * Turns anchors, pivot, offset and size delta into the owner's local position and a rectangle
 * size. The setters store their values and end in Refresh, which measures the parent's rectangle,
 * moves the owner and, if size or pivot changed, carries on into the child rectangles.
 * FollowLocalPosition works the other way and derives the offset from a position already set on
 * the object.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(RectTransform, Component);

void RectTransform::Describe(Type<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

Vector3 RectTransform::AnchoredPosition3D() const { return Vector3(anchoredPosition, owner->localPosition.z); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vector2 value) {
    pivot = value;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition = value;
    Refresh();
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    // Refresh carries z over unchanged and so would see no difference; a change of z has to be
    // marked here.
    if (std::exchange(owner->localPosition.z, value.z) != value.z) owner->MarkWorldStale();
    SetAnchoredPosition(value.XY());
}

void RectTransform::SetSizeDelta(Vector2 value) {
    sizeDelta = value;
    Refresh();
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    sizeDelta = max - min;
    // Needs the new sizeDelta. On one axis, min 10, max 30 and pivot 0.5 give a delta of 20 and a
    // position of 20.
    anchoredPosition = min + Vector2::Scale(sizeDelta, pivot);
    Refresh();
}

void RectTransform::SetSize(int axis, float length) {
    // Solves the size formula in Refresh for the delta: in a parent 200 wide with anchors 0 and
    // 0.5, a length of 150 gives 150 - 200 * 0.5 = 50.
    sizeDelta[axis] = length - ParentRect().Size()[axis] * (anchorMax[axis] - anchorMin[axis]);
    Refresh();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Vector2 min = LocalRect().Min(), max = LocalRect().Max();
    const auto corner = [this](float x, float y) { return owner->TransformPoint({x, y, 0}); };
    return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

Rect RectTransform::ParentRect() const {
    const RectTransform* above = owner->parent ? owner->parent->rect.Get() : nullptr;
    return above ? above->LocalRect() : Rect();
}

Vector2 RectTransform::AnchorPoint(const Rect& parentRect) const {
    return parentRect.Min() +
           Vector2::Scale(parentRect.Size(), anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot));
}

void RectTransform::FollowLocalPosition() { anchoredPosition = owner->localPosition.XY() - AnchorPoint(ParentRect()); }

void RectTransform::Refresh() {
    const Rect parentRect = ParentRect();
    const Vector3 position(AnchorPoint(parentRect) + anchoredPosition, owner->localPosition.z);
    if (std::exchange(owner->localPosition, position) != position) owner->MarkWorldStale();

    const Vector2 newSize = Vector2::Scale(parentRect.Size(), anchorMax - anchorMin) + sizeDelta;
    // Child rectangles depend on this one only through LocalRect, which is made of size and pivot,
    // so a mere move ends here.
    if (newSize == size && pivot == refreshedPivot) return;
    size = newSize;
    refreshedPivot = pivot;
    for (size_t i = 0; i < owner->children.size(); ++i)
        if (RectTransform* below = owner->children[i]->rect.Get()) below->Refresh();
    Lifecycle::NotifyRectChanged(*owner);
}
