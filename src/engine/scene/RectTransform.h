#pragma once

#include <array>

#include "engine/math/Shapes.h"
#include "engine/scene/Component.h"

/// Places its object by a rectangle anchored in the parent's. The object's local position is the pivot, and both are
/// current straight after any write to either.
class RectTransform final : public Component {
public:
    static void Describe(Type<RectTransform>& type);

    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    /// The pivot, from the same point of the anchors' rectangle.
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    Vector3 AnchoredPosition3D() const;
    /// How much larger than the anchors' rectangle this one is.
    Vector2 SizeDelta() const { return sizeDelta; }
    /// The lower left corner from the lower anchor, and the upper right from the upper.
    Vector2 OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    Vector2 OffsetMax() const { return OffsetMin() + sizeDelta; }

    void SetAnchors(Vector2 min, Vector2 max);
    void SetAnchorMin(Vector2 value) { SetAnchors(value, anchorMax); }
    void SetAnchorMax(Vector2 value) { SetAnchors(anchorMin, value); }
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetAnchoredPosition3D(Vector3 value);
    void SetSizeDelta(Vector2 value);
    void SetOffsets(Vector2 min, Vector2 max);

    Vector2 Size() const { return size; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    /// Reaches that size with the anchors as they are. Axis 0 is the width.
    void SetSize(int axis, float length);
    void SetWidth(float width) { SetSize(0, width); }
    void SetHeight(float height) { SetSize(1, height); }

    /// In the object's own space, where the pivot is the origin.
    Rect LocalRect() const { return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y}; }
    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> WorldCorners() const;

    /// Brings size and position in line with the fields; for whoever wrote those by reflection.
    void Refresh();

private:
    friend class SceneObject;
    friend class TreeBuilder;

    Rect ParentRect() const;
    Vector2 AnchorPoint(const Rect& parentRect) const;
    void FollowLocalPosition();

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    Vector2 size;
    Vector2 refreshedPivot;
};
