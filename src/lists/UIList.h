#pragma once

#include <unordered_map>

#include "engine/canvas/Layout.h"
#include "lists/UIElt.h"

class ScrollArea;

/// The items of a list, walked by index. A shared vector stays live: its owner may change it while rows are built.
class ListData {
public:
    ListData() = default;
    template <class T>
    ListData(std::vector<T> items) : ListData(std::make_shared<std::vector<T>>(std::move(items))) {}
    template <class T>
    ListData(std::shared_ptr<std::vector<T>> items)
        : count([items] { return static_cast<int>(items->size()); }),
          at([items](int index) { return ListItem(T(items->at(index))); }) {}

    int Count() const { return count ? count() : 0; }
    ListItem At(int index) const { return at(index); }

private:
    std::function<int()> count;
    std::function<ListItem(int)> at;
};

/// A grid of rows, one for each item. It builds them over frames, reuses them by id, keeps a selection, and tells each
/// row when it comes into view. A list that scrolls is the content of its parent's scroll area.
class UIList : public GridLayout {
public:
    NESTED_ENUM(ExpandType, int32_t, HorizontalFit, VerticalFit, Horizontal, Vertical);
    using IDList = std::vector<int64_t>;
    using CallbackForMulti = std::function<void(const IDList& selectedID, bool callForInit)>;
    static constexpr float DEFAULT_CREATE_GAP = 0.04f;

    static void Describe(Type<UIList>& type);
    static Ref<UITween> PopIn(Ref<SceneObject> row, float delay);

    // Binding

    /// Rows that are there stay, and are reused by id: to replace the items, call `RemoveAllElt` first.
    void Set(ListData items, UIElt::Callback onSelected = {}, int64_t selectID = -1);
    /// For rows that the template placed. Once for each list.
    void SetBuiltIn(const ListData& items, UIElt::Callback onSelected, int64_t selectID = -1);
    void SetBuiltIn(UIElt::Callback onSelected, int64_t selectID = -1);

    const std::vector<Ref<UIElt>>& GetEltList() const { return listElement; }
    Ref<UIElt> GetElt(int64_t id) const;
    int GetIdx(int64_t id) const;
    int GetDataCount() const { return data.Count(); }
    int GetBuildIndex() const { return buildIdx; }

    /// Called by the row's own removal.
    void RemoveElt(int64_t id);
    void RemoveAllElt(bool immediately);

    // Selection

    void SelectElt(int64_t id);
    /// Whether that id's callback was made when the list was bound. It is told only once.
    bool CheckAlreadyCallback(int64_t id) { return std::exchange(alreadyCallbackID, -1) == id; }
    int64_t GetSelectedID() const { return selectedID; }
    int GetSelectedIdx() const { return GetIdx(selectedID); }
    Ref<UIElt> GetSelectedElt() const { return GetElt(selectedID); }

    /// `showIDs`, unless empty, names the only rows to show; the list changes it as rows go.
    void MultiSelectMode(CallbackForMulti onChanged, bool selectSelf, std::shared_ptr<IDList> showIDs = {},
                         int maxCount = -1);
    void SingleSelectMode();
    bool IsMultiSelectMode() const { return multiSelectMode; }
    void RefreshMultiSelectMode(bool callForInit);
    void SelectElts(const IDList& listID);
    void UnselectElts(IDList listID);
    const IDList& GetSelectedIDList() const { return listSelectedID; }
    int GetSelectedCount() const { return static_cast<int>(listSelectedID.size()); }

    // Size and layout

    void AdjustSize();
    bool IsCellSizeByElement() const;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    int getColumn(int idx) const { return column < 2 ? 0 : idx % column; }
    int getRow(int idx) const { return column == 0 ? 0 : idx / column; }

    // Scrolling. A position is the distance from the start of the content.

    void MoveScroll(int targetIdx, bool immediately);
    /// To a place among the items, from 0 to 1.
    void MoveScroll(float dataPosRatio, bool immediately);
    void MoveScrollToCurrentElt(bool immediately) { MoveScroll(GetSelectedIdx(), immediately); }
    void MoveScrollToTop(bool immediately) { MoveScroll(-1, immediately); }
    void MoveScrollToBottom(bool immediately) { MoveScroll(RowCount() - 1, immediately); }
    Routine Scroll(int targetIdx, bool immediately);
    Ref<UITween> Scroll(float pos, bool immediately);
    /// -1 for a row that is in full view.
    float GetScrollPos(int targetIdx) const;
    /// The position that centres a child of any scroll area's content.
    static float GetScrollPosY(Ref<ScrollArea> area, Ref<RectTransform> target);
    /// Shifts the content by whole cells, and pops in those that come into view.
    void Move(int count);
    float GetCurScrollRectPos() const;
    float GetViewRectRatio() const;

    void OnScrollRectValueChanged(Vector2 = {});
    /// The first and the last, counted over shown rows.
    std::pair<int, int> GetVisibleElementIndex() const;
    bool CheckVisibleElement(int64_t id, int idx);

    float createGap = DEFAULT_CREATE_GAP;  ///< Real seconds between two new rows.
    bool isSelectableList = false;
    std::function<void(Ref<RectTransform>)> callbackBuildComplete;
    std::function<void(int64_t)> callbackBuildCompleteID;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnBegin() override;
    void OnDeactivate() override;

private:
    int RowCount() const { return static_cast<int>(listElement.size()); }
    int Axis() const { return expandType == ExpandType::HorizontalFit || expandType == ExpandType::Horizontal ? 0 : 1; }
    bool IsFiltered() const { return listShowID && !listShowID->empty(); }
    bool PassesFilter(int64_t id) const;
    bool IsPicked(int64_t id) const;

    void RegistCallback(UIElt::Callback onSelected, int64_t selectID);
    void BindPlacedRows(const ListData* items);
    void StartBuild();
    void StopBuild() { building.Stop(); }
    Routine Build();
    Ref<UIElt> NewElt(Ref<SceneObject> parent);
    void CreateRow(int idx, const ListItem& item);
    bool ReuseRow(int idx, const ListItem& item);
    void MoveRow(Ref<UIElt> row, int idx);
    void RegisterRow(Ref<UIElt> row);
    void MarkNewRow(UIElt& row);
    void ToggleInMultiSelection(int64_t id);
    void HandOverSelection();
    /// Each row's own size; in a list that fits its length, what the rows leave of it is shared among them equally,
    /// so that a long name takes the room that short ones spare.
    std::vector<Vector2> RowSizes() const;
    void PlaceRowsBySize();

    Ref<UIElt> eltTemplate;
    ExpandType expandType = ExpandType::Vertical;
    bool buildImmediately = false;
    bool isIgnoreChangeSelected = false;  ///< Selecting the selected row reports it again.
    Ref<SceneObject> empty;               ///< Shown while there are no items.

    Ref<ScrollArea> scrollArea;
    Ref<RectTransform> viewRect;
    ListData data;
    UIElt::Callback callback;
    std::vector<Ref<UIElt>> listElement;
    std::unordered_map<int64_t, Ref<UIElt>> dicElement;
    Ref<UIElt> tempElement;
    int buildIdx = 0;
    int hideChildCount = 0;
    int row = 0, column = 0;
    RoutineHandle building, scrolling;
    /// Callbacks can bind the list anew in the middle of a build step, which must then stop.
    int bindings = 0;

    int64_t selectedID = -1, alreadyCallbackID = -1;
    bool multiSelectMode = false;
    int maxSelectCount = -1;
    IDList listSelectedID;
    std::shared_ptr<IDList> listShowID;
    CallbackForMulti callbackForMulti;

    int beginVisibleIdx = -1, endVisibleIdx = -1;
    IDList visibleListOld, visibleList;
};
