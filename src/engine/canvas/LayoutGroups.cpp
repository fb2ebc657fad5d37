/*
 * Measures and places the children of line and grid groups. CollectChildren fills the list that
 * the other steps work on, so it has to run before Measure or a SetLayout call. Measure turns the
 * children's sizes into what the group asks for, and StartOffset and PlaceChild turn a cell into
 * anchors, size and position. A line group handles each axis by itself, while a grid sets only
 * widths in the horizontal step and places its cells in the vertical one.
 */
#include "engine/canvas/Layout.h"
#include "engine/scene/Reflection.h"

template <>
struct Codec<Padding> : CopiedAsIs<Padding> {
    // [8, 4] gives 8 at the left and right and 4 at the top and bottom. Write puts out four
    // numbers in every case, so the short form doesn't survive a round trip.
    static void Read(const Node& node, Padding& padding, LinkReader&) {
        if (node.IsList() && node.Items().size() == 2) {
            const auto both = ReadPlain<Vector2>(node);
            padding = {both.x, both.y, both.x, both.y};
        } else {
            const auto each = ReadPlain<Vector4>(node);
            padding = {each.x, each.y, each.z, each.w};
        }
    }
    static Node Write(const Padding& padding, LinkWriter&) {
        return WritePlain(Vector4(padding.left, padding.top, padding.right, padding.bottom));
    }
};

REGISTER_COMPONENT(LayoutGroup, LayoutController);
REGISTER_COMPONENT(LineLayout, LayoutGroup);
REGISTER_COMPONENT(HorizontalLayout, LineLayout);
REGISTER_COMPONENT(VerticalLayout, LineLayout);
REGISTER_COMPONENT(GridLayout, LayoutGroup);

namespace {

// Rounds up: 7 children at 3 a line need 6 / 3 + 1 = 3 lines. Adding perLine - 1 to the count
// instead would overflow when perLine is the largest int, which CellsThatFit can return.
int LinesFor(int count, int perLine) { return count == 0 ? 0 : (count - 1) / perLine + 1; }

}  // namespace

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    type.Field("padding", &LayoutGroup::padding).Field("align", &LayoutGroup::align);
}

void LayoutGroup::CollectChildren() {
    children.clear();
    for (const auto& child : Owner()->OwnedChildren()) {
        if (!child->ActiveSelf() || !child->GetRect()) continue;
        // A disabled LayoutElement can't take its object out of the layout.
        const LayoutElement* element = child->FindComponent<LayoutElement>();
        if (!element || !element->Enabled() || !element->IgnoresLayout()) children.push_back(child->GetRect());
    }
}

// With size 200, padding 10 on each side and a centred block of 100, 80 is spare and the block
// starts at 10 + 40 = 50. The spare room is negative for a block that is too long, which then
// sticks out on both sides if centred.
float LayoutGroup::StartOffset(int axis, float length) const {
    const float spare = GetRect()->Size()[axis] - padding.Along(axis) - length;
    return padding.Before(axis) + spare * SpareRoomBefore(align)[axis];
}

// Offsets grow downwards but anchored positions grow upwards, hence the minus signs: offset 10,
// length 40 and a pivot in the middle give y = -10 - 20 = -30. Once both anchors are at one point,
// the size delta is the size itself. The setters are called only for values that differ.
void LayoutGroup::PlaceChild(RectTransform& child, int axis, float offset, float length) {
    constexpr Vector2 TopLeft{0, 1};
    Vector2 size = child.Size(), position = child.AnchoredPosition();
    size[axis] = length;
    position[axis] = axis == 0 ? offset + length * child.Pivot().x : -offset - length * (1 - child.Pivot().y);
    if (child.AnchorMin() != TopLeft || child.AnchorMax() != TopLeft) child.SetAnchors(TopLeft, TopLeft);
    if (child.SizeDelta() != size) child.SetSizeDelta(size);
    if (child.AnchoredPosition() != position) child.SetAnchoredPosition(position);
}

void LineLayout::Describe(Type<LineLayout>& type) {
    type.Field("spacing", &LineLayout::spacing)
        .Field("controlWidth", &LineLayout::controlWidth)
        .Field("controlHeight", &LineLayout::controlHeight)
        .Field("expandWidth", &LineLayout::expandWidth)
        .Field("expandHeight", &LineLayout::expandHeight);
}

// A child that isn't controlled has its own size as both minimum and preferred, so it can't be
// squeezed. Expanding still gives it a flexible share, which widens its cell but not the child.
LayoutSizes LineLayout::MeasureChild(const RectTransform& child, int axis) const {
    const float own = child.Size()[axis];
    LayoutSizes sizes = Controls(axis) ? Layout::Measure(*child.Owner(), axis) : LayoutSizes{own, own, 0};
    if (axis == 0 ? expandWidth : expandHeight) sizes.flexible = std::max(sizes.flexible, 1.f);
    return sizes;
}

// Sizes add up along the main axis, and the largest one counts across it. Three children of 50
// with spacing 10 and padding 5 on each side ask for 150 + 20 + 10 = 180.
LayoutSizes LineLayout::Measure(int axis) {
    LayoutSizes total{0, 0, 0};
    const auto merge = [&](float sofar, float next) { return axis == mainAxis ? sofar + next : std::max(sofar, next); };
    int count = 0;
    for (const Ref<RectTransform> child : LaidOutChildren()) {
        if (!child) continue;
        const LayoutSizes sizes = MeasureChild(*child, axis);
        total = {merge(total.min, sizes.min), merge(total.preferred, sizes.preferred),
                 merge(total.flexible, sizes.flexible)};
        ++count;
    }
    const float fixed = GetPadding().Along(axis) + (axis == mainAxis ? spacing * std::max(0, count - 1) : 0);
    return {total.min + fixed, total.preferred + fixed, total.flexible};
}

// Between the minimum and preferred totals, all cells move the same fraction of the way. With
// minimums 40 and 40, preferred sizes 60 and 100 and room for 120, the fraction is (120 - 80) /
// (160 - 80) = 0.5 and the cells get 50 and 70. Room beyond the preferred total is split by the
// flexible shares.
void LineLayout::ArrangeAlong(int axis) {
    const LayoutSizes total = Measure(axis);
    const float room = GetRect()->Size()[axis];
    const float towardsPreferred = Math::InverseLerp(total.min, total.preferred, room);
    const float share = total.flexible > 0 ? std::max(0.f, room - total.preferred) / total.flexible : 0;
    const float used = Math::Lerp(total.min, total.preferred, towardsPreferred) + share * total.flexible;

    // The total from Measure includes the padding, which StartOffset subtracts again by itself.
    float offset = StartOffset(axis, used - GetPadding().Along(axis));
    for (const Ref<RectTransform> child : LaidOutChildren()) {
        const LayoutSizes sizes = MeasureChild(*child, axis);
        const float cell = Math::Lerp(sizes.min, sizes.preferred, towardsPreferred) + sizes.flexible * share;
        // A child that isn't controlled keeps its size and is aligned within its cell: 50 in a
        // centred cell of 80 starts 15 in.
        const float length = Controls(axis) ? cell : sizes.preferred;
        PlaceChild(*child, axis, offset + (cell - length) * SpareRoomBefore(ChildAlignment())[axis], length);
        offset += cell + spacing;
    }
}

// Each child is aligned by itself here. With room 100, minimum 20 and preferred 60, a controlled
// child gets 60, or all 100 if it is flexible.
void LineLayout::ArrangeAcross(int axis) {
    const float room = GetRect()->Size()[axis] - GetPadding().Along(axis);
    for (const Ref<RectTransform> child : LaidOutChildren()) {
        const LayoutSizes sizes = MeasureChild(*child, axis);
        const float length =
            Math::Clamp(room, sizes.min, Controls(axis) && sizes.flexible > 0 ? room : sizes.preferred);
        PlaceChild(*child, axis, StartOffset(axis, length), length);
    }
}

void GridLayout::Describe(Type<GridLayout>& type) {
    type.Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("startCorner", &GridLayout::startCorner)
        .Field("startAxis", &GridLayout::startAxis)
        .Field("constraint", &GridLayout::constraint)
        .Field("constraintCount", &GridLayout::constraintCount);
}

// With a fixed count, the other axis gets as many lines as the children need: 7 children in 3
// columns make 3 rows. The result is at least 1, so callers can divide by it.
int GridLayout::CellsThatFit(int axis) const {
    const int count = static_cast<int>(LaidOutChildren().size());
    if (constraint != GridConstraint::Flexible) {
        const bool isFixed = (constraint == GridConstraint::FixedColumnCount) == (axis == 0);
        return isFixed ? ConstraintCount() : std::max(1, LinesFor(count, ConstraintCount()));
    }
    const float step = cellSize[axis] + spacing[axis];
    // Cells that don't advance would fit without end, and a step of zero can't be a divisor.
    if (step <= 0) return std::numeric_limits<int>::max();
    constexpr float Tolerance = 0.001f;
    // One more spacing is added because the last cell has none after it: room 320 holds (320 + 10)
    // / 110 = 3 cells of 100 with spacing 10. The tolerance keeps a rounding error from losing a
    // cell that just fits.
    const float room = GetRect()->Size()[axis] - GetPadding().Along(axis) + spacing[axis] + Tolerance;
    return std::max(1, Math::FloorToInt(room / step));
}

float GridLayout::LengthOf(int cellCount, int axis) const {
    return cellCount * cellSize[axis] + std::max(0, cellCount - 1) * spacing[axis];
}

// The block shrinks to the cells in use so that alignment works on those, but perLine keeps its
// full value for CellOf. Three children in a line that holds five give along = 3 and perLine = 5.
// An empty grid counts as one cell.
GridLayout::Cells GridLayout::CountCells() const {
    const int count = std::max(1, static_cast<int>(LaidOutChildren().size()));
    const int mainAxis = ToInt(startAxis), perLine = CellsThatFit(mainAxis);
    const int along = std::min(perLine, count), across = std::min(CellsThatFit(1 - mainAxis), LinesFor(count, perLine));
    return mainAxis == 0 ? Cells{along, across, perLine} : Cells{across, along, perLine};
}

// The corner tests rely on the order of GridCorner: odd values start at the right, the last two at
// the bottom. With 3 columns, 2 rows and 3 a line, index 3 is column 0, row 1; from UpperRight it
// becomes column 2.
std::pair<int, int> GridLayout::CellOf(int index, const Cells& cells) const {
    int column = index % cells.perLine, row = index / cells.perLine;
    if (startAxis == GridAxis::Vertical) std::swap(column, row);
    if (ToInt(startCorner) % 2 == 1) column = cells.columns - 1 - column;
    if (ToInt(startCorner) / 2 == 1) row = cells.rows - 1 - row;
    return {column, row};
}

Vector2 GridLayout::BlockOffset(const Cells& cells) const {
    return {StartOffset(0, LengthOf(cells.columns, 0)), StartOffset(1, LengthOf(cells.rows, 1))};
}

/// A flexible grid grows across its start axis.
LayoutSizes GridLayout::Measure(int axis) {
    // The growing axis counts lines from the group's present size on the other axis, so that size
    // has to be settled first.
    const bool grows = constraint == GridConstraint::Flexible && axis != ToInt(startAxis);
    const int cells =
        grows ? LinesFor(static_cast<int>(LaidOutChildren().size()), CellsThatFit(1 - axis)) : CellsThatFit(axis);
    const float length = GetPadding().Along(axis) + LengthOf(cells, axis);
    // Along its start axis a flexible grid reports what fits now, so a minimum of 0 is what lets
    // it become narrower again.
    return {.min = constraint == GridConstraint::Flexible && !grows ? 0 : length, .preferred = length};
}

/// Only the widths: where a child stands depends on the height too.
void GridLayout::SetLayoutHorizontal() {
    for (const Ref<RectTransform> child : LaidOutChildren())
        if (child->Width() != cellSize.x) child->SetWidth(cellSize.x);
}

// Places both axes, since the number of columns and rows can depend on both the width and the
// height.
void GridLayout::SetLayoutVertical() {
    const Cells cells = CountCells();
    const Vector2 start = BlockOffset(cells), step = cellSize + spacing;
    int index = 0;
    for (const Ref<RectTransform> child : LaidOutChildren()) {
        const auto [column, row] = CellOf(index++, cells);
        PlaceChild(*child, 0, start.x + column * step.x, cellSize.x);
        PlaceChild(*child, 1, start.y + row * step.y, cellSize.y);
    }
}
