#pragma once

#include "engine/canvas/LayoutSource.h"
#include "engine/scene/RectTransform.h"

/// Layout runs before drawing, for those groups and fitters whose inputs changed: all widths first, then all heights.
namespace Layout {

/// Lays out the object and the groups below it at once, for code that needs the result in this frame.
void RebuildNow(Ref<SceneObject> object);
/// Does now all that is pending.
void Flush();
/// Says that what the object asks of a layout has changed.
void MarkDirty(Ref<SceneObject> object);
/// What the object's components ask for together; a `LayoutElement` overrules the others. Nothing is negative.
LayoutSizes Measure(const SceneObject& object, int axis);

}  // namespace Layout

/// A component that sets the size of its object, or the places of its children.
/// A subclass that overrides a hook calls this class's.
class LayoutController : public Component {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    void MarkLayoutDirty() { laidOutFor.reset(); }

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnChildrenChanged() override { MarkLayoutDirty(); }

    template <class Value>
    void Change(Value& field, const Value& value) {
        if (field != value) MarkLayoutDirty();
        field = value;
    }

private:
    friend class LayoutPass;

    std::optional<uint64_t> laidOutFor;  ///< a digest of the sizes and children it last saw
};

/// In a template: one number, [horizontal, vertical] or [left, top, right, bottom].
struct Padding {
    float left = 0, top = 0, right = 0, bottom = 0;

    float Before(int axis) const { return axis == 0 ? left : top; }
    float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
    bool operator==(const Padding&) const = default;
};

/// Places its active children, measuring from its own top left corner.
class LayoutGroup : public LayoutController, public LayoutSource {
public:
    static void Describe(Type<LayoutGroup>& type);

    const Padding& GetPadding() const { return padding; }
    void SetPadding(const Padding& value) { Change(padding, value); }
    Alignment ChildAlignment() const { return align; }

    /// The children that take part, as of the running or the last pass.
    const std::vector<Ref<RectTransform>>& LaidOutChildren() const { return children; }
    void CollectChildren();

protected:
    /// Where a block of that length starts, after padding and alignment.
    float StartOffset(int axis, float length) const;
    /// Anchors the child to the top left corner, `offset` to the right of it or below it.
    static void PlaceChild(RectTransform& child, int axis, float offset, float length);

private:
    Padding padding;
    Alignment align = Alignment::UpperLeft;
    std::vector<Ref<RectTransform>> children;
};

/// Children one after another. They keep their own sizes unless the group controls them.
class LineLayout : public LayoutGroup {
public:
    static void Describe(Type<LineLayout>& type);

    LayoutSizes Measure(int axis) override;
    void SetLayoutHorizontal() override { Arrange(0); }
    void SetLayoutVertical() override { Arrange(1); }

protected:
    explicit LineLayout(int mainAxis) : mainAxis(mainAxis) {}

private:
    bool Controls(int axis) const { return axis == 0 ? controlWidth : controlHeight; }
    LayoutSizes MeasureChild(const RectTransform& child, int axis) const;
    void Arrange(int axis) { axis == mainAxis ? ArrangeAlong(axis) : ArrangeAcross(axis); }
    void ArrangeAlong(int axis);
    void ArrangeAcross(int axis);

    int mainAxis;
    float spacing = 0;
    bool controlWidth = false, controlHeight = false;  ///< children get the size they ask for
    bool expandWidth = false, expandHeight = false;    ///< and share the room left over
};

class HorizontalLayout : public LineLayout {
public:
    HorizontalLayout() : LineLayout(0) {}
};

class VerticalLayout : public LineLayout {
public:
    VerticalLayout() : LineLayout(1) {}
};

NAMED_ENUM(GridCorner, uint8_t, UpperLeft, UpperRight, LowerLeft, LowerRight);
NAMED_ENUM(GridAxis, uint8_t, Horizontal, Vertical);
NAMED_ENUM(GridConstraint, uint8_t, Flexible, FixedColumnCount, FixedRowCount);

/// Children in cells of one size.
class GridLayout : public LayoutGroup {
public:
    static void Describe(Type<GridLayout>& type);

    /// How the children fall into columns (x) and rows (y).
    struct Cells {
        int columns = 1, rows = 1;
        int perLine = 1;  ///< along the start axis
    };

    Vector2 CellSize() const { return cellSize; }
    void SetCellSize(Vector2 value) { Change(cellSize, value); }
    Vector2 Spacing() const { return spacing; }
    GridCorner StartCorner() const { return startCorner; }
    int ConstraintCount() const { return std::max(1, constraintCount); }

    LayoutSizes Measure(int axis) override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    /// For the laid-out children at the present size.
    Cells CountCells() const;
    /// The column and row of a child, counted from the top left.
    std::pair<int, int> CellOf(int index, const Cells& cells) const;
    /// Where the block of cells starts.
    Vector2 BlockOffset(const Cells& cells) const;

private:
    int CellsThatFit(int axis) const;
    float LengthOf(int cellCount, int axis) const;

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
};

/// Gives its object the width or height that its text or group prefers.
class SizeFitter : public LayoutController {
public:
    static void Describe(Type<SizeFitter>& type);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    bool width = false, height = false;
};

/// Overrules what its object asks of a layout, or takes the object out of it.
class LayoutElement : public Component, public LayoutSource {
public:
    static void Describe(Type<LayoutElement>& type);

    bool IgnoresLayout() const { return ignoreLayout; }

    LayoutSizes Measure(int axis) override { return {min[axis], preferred[axis], flexible[axis]}; }

private:
    void OnActivate() override { Layout::MarkDirty(Owner()); }
    void OnDeactivate() override { Layout::MarkDirty(Owner()); }

    bool ignoreLayout = false;
    Vector2 min{-1, -1}, preferred{-1, -1}, flexible{-1, -1};
};
