/*
 * Works out the geometry of the list: its size, the place of rows that have their own sizes,
 * scroll positions, and which rows are in view. `Axis` gives the direction in which the list runs,
 * and most formulas are written once for both directions, with the sign turned where y points up.
 * Sizing sets the row and column counts that the visibility check reads later. When the scroll
 * area moves, the new range of visible rows is compared with the last one, and only rows that
 * entered or left are told.
 */
#include "engine/canvas/ScrollArea.h"
#include "lists/UIList.h"
#include "ui/tween/Tweens.h"

namespace {

constexpr float ScrollSeconds = 0.3f;
constexpr float PopInSeconds = 0.1f, PopInGapSeconds = 0.04f;
/// Keeps a cell that exactly fills its room from being counted out by rounding.
constexpr float Slack = 0.001f;

Vector2 OwnSizeOf(Ref<UIElt> elt) {
    const auto& sized = dynamic_cast<const IEltDynamicSize&>(*elt);
    return {sized.GetEltWidth(), sized.GetEltHeight()};
}

}  // namespace

void UIList::AdjustSize() {
    const int count = IsFiltered() ? static_cast<int>(listShowID->size()) : data.Count();
    const int axis = Axis(), across = 1 - axis;
    const Vector2 size = GetRect()->Size(), step = CellSize() + Spacing();
    if (empty) empty->SetActive(count < 1);

    if (expandType == ExpandType::HorizontalFit || expandType == ExpandType::VerticalFit) {
        row = axis == 0 ? count : 1;
        column = axis == 0 ? 1 : count;
        Vector2 cell = CellSize();
        // The items share what padding and gaps leave: a length of 400 with padding 20, spacing 10
        // and 4 items gives cells of (400 - 20 - 30) / 4 = 87.5. The check on the count keeps an
        // empty list from dividing by zero.
        if (count > 0) cell[axis] = (size[axis] - GetPadding().Along(axis) - (count - 1) * Spacing()[axis]) / count;
        return SetCellSize(cell);
    }
    int lanes = std::max(1, Math::FloorToInt((size[across] - GetPadding().Along(across)) / step[across]));
    // The division above counts a gap after each lane, but the last lane needs none. Without
    // padding, 320 holds three cells of 100 with gaps of 10, though 320 / 110 rounds down to 2.
    if ((lanes + 1.f) * step[across] - Spacing()[across] <= size[across]) ++lanes;
    // Rounds up, so 7 items in 3 lanes take (7 + 2) / 3 = 3 lines.
    const int lines = (count + lanes - 1) / lanes;
    row = axis == 0 ? lanes : lines;
    column = axis == 0 ? lines : lanes;
    GetRect()->SetSize(axis, GetPadding().Along(axis) + CellSize()[axis] * lines + Spacing()[axis] * (lines - 1));
}

bool UIList::IsCellSizeByElement() const { return dynamic_cast<const IEltDynamicSize*>(eltTemplate.Get()) != nullptr; }

std::vector<Vector2> UIList::RowSizes() const {
    std::vector<Vector2> sizes;
    // Rows and laid out children are paired by index, and callers index the children with the
    // result, so it is no longer than the shorter of the two.
    for (size_t i = 0; i < std::min(listElement.size(), LaidOutChildren().size()); ++i)
        sizes.push_back(OwnSizeOf(listElement[i]));
    if (sizes.empty() || (expandType != ExpandType::HorizontalFit && expandType != ExpandType::VerticalFit))
        return sizes;
    const int axis = Axis(), across = 1 - axis;
    const float count = static_cast<float>(sizes.size());
    float spare = GetRect()->Size()[axis] - GetPadding().Along(axis) - (count - 1) * Spacing()[axis];
    for (const Vector2 size : sizes) spare -= size[axis];
    for (Vector2& size : sizes) {
        // Own sizes of 60, 80 and 100 in a length of 320 with gaps of 10 leave 60 to spare, so
        // they become 80, 100 and 120. If the rows are too long together, the spare is negative
        // and each shrinks by the same amount.
        size[axis] += spare / count;
        size[across] = CellSize()[across];
    }
    return sizes;
}

void UIList::SetLayoutHorizontal() {
    if (!IsCellSizeByElement()) return GridLayout::SetLayoutHorizontal();
    const std::vector<Vector2> sizes = RowSizes();
    for (size_t i = 0; i < sizes.size(); ++i) {
        // With both anchors in one corner, the size delta is the size itself.
        LaidOutChildren()[i]->SetAnchors({0, 1}, {0, 1});
        LaidOutChildren()[i]->SetSizeDelta(sizes[i]);
    }
}

void UIList::SetLayoutVertical() {
    if (!IsCellSizeByElement()) return GridLayout::SetLayoutVertical();
    PlaceRowsBySize();
}

void UIList::PlaceRowsBySize() {
    const int axis = Axis(), across = 1 - axis;
    const Cells cells = CountCells();
    const Vector2 start = BlockOffset(cells);
    const std::vector<Vector2> sizes = RowSizes();
    float sum = 0;
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
        const auto [x, y] = CellOf(i, cells);
        const Vector2 cell(x, y), size = sizes[i];
        // `sum` holds the lengths of the rows before this one, and the cell index adds their gaps:
        // after rows of 30 and 50 with spacing 5, the third starts at 80 + 10 = 90.
        PlaceChild(*LaidOutChildren()[i], axis, start[axis] + sum + cell[axis] * Spacing()[axis], size[axis]);
        PlaceChild(*LaidOutChildren()[i], across, start[across] + cell[across] * (CellSize() + Spacing())[across],
                   size[across]);
        sum += size[axis];
    }
    // Only the length that `AdjustSize` gave is replaced, so that an open detail panel keeps its room.
    const float frame = GetPadding().Along(axis) + Spacing()[axis] * (RowCount() - 1);
    if (Math::Approximately(GetRect()->Size()[axis], frame + CellSize()[axis] * RowCount()))
        GetRect()->SetSize(axis, frame + sum);
}

void UIList::MoveScroll(int targetIdx, bool immediately) {
    scrolling.Stop();
    scrolling = Start(Scroll(targetIdx, immediately));
}

Routine UIList::Scroll(int targetIdx, bool immediately) {
    if (!scrollArea) co_return;
    // A frame passes first, and the layout is flushed below, because `GetScrollPos` reads the
    // rows' actual positions, which are not yet set for rows that were just added.
    co_await NextFrame();
    scrollArea->StopMovement();
    Layout::Flush();
    const float pos = GetScrollPos(targetIdx);
    if (pos < 0) co_return;
    const Ref<UITween> tween = Scroll(pos, immediately);
    while (tween && tween->Enabled()) co_await NextFrame();
}

Ref<UITween> UIList::Scroll(float pos, bool immediately) {
    const auto glide = TWParam::New(ScrollSeconds)->Curve(TWCurve::CurveLevel2);
    // To go further along the list, the content moves left, to negative x, or up, to positive y.
    if (!immediately)
        return Axis() == 0 ? UITweenPosX::Start(Owner(), -pos, glide) : UITweenPosY::Start(Owner(), pos, glide);
    const Vector2 now = GetRect()->AnchoredPosition();
    GetRect()->SetAnchoredPosition(Axis() == 0 ? Vector2(-pos, now.y) : Vector2(now.x, pos));
    return {};
}

float UIList::GetScrollPos(int targetIdx) const {
    // An index outside the rows means the start of the list; `MoveScrollToTop` relies on this with
    // -1.
    if (targetIdx < 0 || targetIdx >= RowCount()) return 0;
    const int axis = Axis();
    const RectTransform &list = *GetRect(), &elt = *listElement[targetIdx]->GetRect();
    const float forward = axis == 0 ? 1 : -1;
    const auto fromStart = [axis](Vector2 share) { return axis == 0 ? share.x : 1 - share.y; };

    const float view = viewRect->Size()[axis], anchor = fromStart(list.AnchorMin()) * view;
    const float viewStart =
        -forward * list.AnchoredPosition()[axis] - list.Size()[axis] * fromStart(list.Pivot()) - anchor;
    const float rowStart =
        forward * elt.AnchoredPosition()[axis] - elt.Size()[axis] * fromStart(elt.Pivot()) - GetPadding().Before(axis);
    // The row is taken together with the padding on both sides, so that scrolling to the first or
    // last row also shows the edge of the list.
    const float rowEnd = rowStart + elt.Size()[axis] + GetPadding().Along(axis);
    if (viewStart <= rowStart && viewStart + view >= rowEnd) return -1;
    // Scrolls no further than needed. For a list anchored and pivoted at its start, with a view of
    // 300 at 200, a row from 100 to 150 gives 100, and a row from 600 to 700 gives 400, where its
    // end meets the end of the view.
    return std::max(0.f, anchor + (viewStart > rowStart ? rowStart : rowEnd - view));
}

void UIList::MoveScroll(float dataPosRatio, bool immediately) {
    if (data.Count() == 0 || !scrollArea) return;
    const float view = viewRect->Size()[Axis()], length = GetRect()->Size()[Axis()],
                rows = length - GetPadding().Along(Axis());
    const float seen = view / rows;
    // Nothing can scroll when the view holds the whole length, and the division by `1 - seen`
    // below needs a share under 1.
    if (seen >= 1) return;
    // Puts the wanted place in the middle of the view. Without padding, a view of 300 over rows of
    // 1200 sees 0.25; a ratio of 0.5 gives (0.5 - 0.125) / 0.75 = 0.5 of the 900 that can scroll,
    // which is 450, and the view's middle lies at 600.
    const float share = (GetPadding().Before(Axis()) + rows * (dataPosRatio - seen / 2) / (1 - seen)) / length;
    Scroll(std::min(1.f, share) * std::max(0.f, length - view), immediately);
}

float UIList::GetScrollPosY(Ref<ScrollArea> area, Ref<RectTransform> target) {
    const float view = area->GetRect()->Height(), depth = -target->AnchoredPosition().y;
    // A target 500 down and 100 high in a view of 400 gives 500 - 200 + 50 = 350, so its middle at
    // 550 is the middle of the view. This holds for a target whose pivot is at its top.
    return depth < view / 2 ? 0 : std::min(area->Content()->Height() - view, depth - view / 2 + target->Height() / 2);
}

Ref<UITween> UIList::PopIn(Ref<SceneObject> elt, float delay) {
    return UITweenScale::Start(elt, 0, 1, TWParam::New(PopInSeconds, delay)->Curve(TWCurve::CurveLevel4));
}

void UIList::Move(int count) {
    const Vector2 shift = (CellSize() + Spacing()) * count;
    GetRect()->SetAnchoredPosition(GetRect()->AnchoredPosition() +
                                   (Axis() == 0 ? Vector2(-shift.x, 0) : Vector2(0, shift.y)));
    for (int i = 0; i < std::abs(count); ++i) {
        const int idx = count > 0 ? count - 1 - i : RowCount() + count + i;
        if (idx >= 0 && idx < RowCount()) PopIn(listElement[idx]->Owner(), i * PopInGapSeconds);
    }
}

float UIList::GetCurScrollRectPos() const {
    if (!scrollArea) return 0;
    return Axis() == 0 ? scrollArea->NormalizedPosition().x : 1 - scrollArea->NormalizedPosition().y;
}

float UIList::GetViewRectRatio() const {
    return scrollArea ? std::min(1.f, viewRect->Size()[Axis()] / GetRect()->Size()[Axis()]) : 0;
}

// Needs a scroll area; the caller checks for it.
std::pair<int, int> UIList::GetVisibleElementIndex() const {
    const Vector2 place = scrollArea->NormalizedPosition();
    // Lines count from 1. Without padding, cells of 100 with gaps of 10, scrolled by 220 in a view
    // of 300, give a start of 230 and an end of 530: the first line is 230 / 110 rounded up, 3,
    // and the last 530 / 110 rounded up, 5. Across the list the end is rounded down, so only lanes
    // that fit whole count.
    const auto linesInView = [&](int axis, float share, int lineCount, bool reversed) {
        const float view = viewRect->Size()[axis], step = CellSize()[axis] + Spacing()[axis];
        const float start =
            share * std::max(0.f, GetRect()->Size()[axis] - view) - GetPadding().Along(axis) + Spacing()[axis] + Slack;
        const float end = std::max(1.f, (start + view) / step);
        const int first = Math::CeilToInt(std::max(1.f, start / step));
        const int last = axis == Axis() ? Math::CeilToInt(end) : Math::FloorToInt(end);
        return reversed ? std::pair(lineCount - last + 1, lineCount - first + 1) : std::pair(first, last);
    };
    const auto [firstRow, lastRow] = linesInView(1, 1 - place.y, row, ToInt(StartCorner()) / 2 == 1);
    const auto [firstCol, lastCol] = linesInView(0, place.x, column, ToInt(StartCorner()) % 2 == 1);
    // Turns lines back into an index from 0: with 3 columns, row 2 and column 1 give 3. The upper
    // bound is needed because the last line may be only partly filled.
    return {std::max(0, column * (firstRow - 1) + firstCol - 1),
            std::min(data.Count() - 1, column * (lastRow - 1) + lastCol - 1)};
}

void UIList::OnScrollRectValueChanged(Vector2) {
    if (!scrollArea || data.Count() == 0) return;
    std::tie(beginVisibleIdx, endVisibleIdx) = GetVisibleElementIndex();
    visibleList.clear();
    // The range counts shown rows only, so a row that is switched off takes up no place in it.
    for (int i = 0, shown = 0; i < RowCount() && shown <= endVisibleIdx; ++i)
        if (listElement[i]->Owner()->ActiveSelf() && shown++ >= beginVisibleIdx)
            visibleList.push_back(listElement[i]->GetID());

    // Works by id, since a row seen last time may be gone by now. The loop goes by index because
    // `CheckVisibleElement`, if a row calls it from here, appends to `visibleListOld`, which would
    // break iterators.
    const auto announce = [this](const IDList& ids, const IDList& except, bool show) {
        for (size_t i = 0; i < ids.size(); ++i)
            if (const Ref<UIElt> elt = GetElt(ids[i]); elt && std::ranges::count(except, ids[i]) == 0)
                elt->CustomCulling(show);
    };
    announce(visibleList, visibleListOld, true);
    announce(visibleListOld, visibleList, false);
    visibleListOld = visibleList;
}

bool UIList::CheckVisibleElement(int64_t id, int idx) {
    if (!scrollArea) return true;
    const auto isShown = [](Ref<UIElt> elt) { return elt->Owner()->ActiveSelf(); };
    // The row's place among the shown ones: if row 1 of rows 0 to 3 is switched off, index 3 has
    // place 2.
    const auto place =
        std::count_if(listElement.begin(), listElement.begin() + Math::Clamp(idx + 1, 0, RowCount()), isShown) - 1;
    if (std::ranges::count(visibleListOld, id) > 0) return true;
    if (place < beginVisibleIdx || place > endVisibleIdx) return false;
    // The id is noted as seen, so the next scroll update does not announce the row again but does
    // tell it when it leaves.
    visibleListOld.push_back(id);
    return true;
}
