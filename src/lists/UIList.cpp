/*
 * Binds items to rows and keeps the rows in step with the items. Binding stores the items and
 * callback, sizes the list and starts a build routine, which goes through the items by index,
 * reuses or recycles the rows that exist and creates the rest, with a pause between new ones. The
 * vector of rows holds their order and the map finds them by id, so both must change together.
 * Deactivation and a waiting page stop the build, and the build index lets it go on from the same
 * item later.
 */
#include "lists/UIList.h"

#include "engine/canvas/ScrollArea.h"
#include "engine/core/Random.h"
#include "engine/scene/Reflection.h"
#include "lists/UIListSlideManager.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/PageWaiting.h"

REGISTER_COMPONENT(UIList, GridLayout);

namespace {

constexpr int SpareIDCount = 999'999;

}  // namespace

void UIList::Describe(Type<UIList>& type) {
    type.Field("createGap", &UIList::createGap)
        .Field("eltTemplate", &UIList::eltTemplate)
        .Field("expandType", &UIList::expandType)
        .Field("isSelectableList", &UIList::isSelectableList)
        .Field("buildImmediately", &UIList::buildImmediately)
        .Field("isIgnoreChangeSelected", &UIList::isIgnoreChangeSelected)
        .Field("empty", &UIList::empty);
}

void UIList::OnCreate() {
    if (eltTemplate && eltTemplate->Owner()->Parent() == Owner()) eltTemplate->Owner()->SetActive(false);
    // Hidden children are expected in front of the rows: `MoveRow` adds this count to a row's
    // index to get its sibling index, so with 2 hidden children row 3 becomes sibling 5.
    for (const auto& child : Owner()->OwnedChildren()) hideChildCount += !child->ActiveSelf();
    scrollArea = Owner()->Parent() ? Owner()->Parent()->GetComponent<ScrollArea>() : nullptr;
    if (!scrollArea) return;
    viewRect = scrollArea->GetRect();
    scrollArea->onValueChanged.Add(this, &UIList::OnScrollRectValueChanged);
}

void UIList::OnActivate() {
    GridLayout::OnActivate();
    StartBuild();
}

void UIList::OnBegin() {
    BroadCaster::OnWatingPageOpen.Add(this, [this] {
        // Lists go on under a page that runs a long process.
        if (const auto waiting = Page::Obj<PageWaiting>(); !waiting || !waiting->isAutoRepeat) StopBuild();
    });
    BroadCaster::OnWatingPageClose.Add(this, &UIList::StartBuild);
}

void UIList::OnDeactivate() {
    GridLayout::OnDeactivate();
    StopAllRoutines();
}

Ref<UIElt> UIList::GetElt(int64_t id) const {
    const auto found = dicElement.find(id);
    return found == dicElement.end() ? nullptr : found->second;
}

int UIList::GetIdx(int64_t id) const {
    const Ref<UIElt> found = GetElt(id);
    return found ? found->GetIdx() : -1;
}

void UIList::Set(ListData items, UIElt::Callback onSelected, int64_t selectID) {
    // A build that is still in the middle of a step compares this number with the one it began
    // with, and ends when they differ.
    ++bindings;
    buildIdx = 0;
    data = std::move(items);
    RegistCallback(std::move(onSelected), selectID);
    AdjustSize();
    StartBuild();
}

void UIList::RegistCallback(UIElt::Callback onSelected, int64_t selectID) {
    callback = onSelected;
    // An id of -1 means no selection, and a selection that exists wins over the new one.
    if (selectID == -1 || selectedID != -1) return;
    selectedID = selectID;
    if (!onSelected || !isSelectableList) return;
    onSelected(selectID);
    // The callback ran before the row exists. The id is kept so that `CheckAlreadyCallback` can
    // tell, once, that this selection has been reported.
    alreadyCallbackID = selectID;
}

void UIList::SetBuiltIn(const ListData& items, UIElt::Callback onSelected, int64_t selectID) {
    RegistCallback(std::move(onSelected), selectID);
    BindPlacedRows(&items);
}

void UIList::SetBuiltIn(UIElt::Callback onSelected, int64_t selectID) {
    RegistCallback(std::move(onSelected), selectID);
    BindPlacedRows(nullptr);
}

void UIList::BindPlacedRows(const ListData* items) {
    const auto placed = Owner()->GetComponentsInChildren<UIElt>();
    for (const Ref<UIElt> elt : placed) {
        // `RowCount` grows with each row bound here, so it is also the index of the next item.
        // With three placed rows and two items, the third row is switched off.
        if (items && RowCount() >= items->Count()) {
            elt->Owner()->SetActive(false);
            continue;
        }
        elt->Bind(this, RowCount(), items ? items->At(RowCount()) : ListItem(), callback);
        listElement.push_back(elt);
        RegisterRow(elt);
        if (!isSelectableList) continue;
        if (selectedID == -1) {
            SelectElt(elt->GetID());
        } else {
            elt->SetSelect(elt->GetID() == selectedID);
        }
    }
    if (empty) empty->SetActive(placed.empty());
}

void UIList::StartBuild() {
    const auto waiting = Page::Obj<PageWaiting>();
    if (!Owner()->ActiveInHierarchy() || (waiting && !waiting->isAutoRepeat)) return;
    StopBuild();
    const int binding = bindings;
    const RoutineHandle started = Start(Build());
    // A callback may bind the list again while `Start` runs. The nested call has then stored the
    // handle of the newer build, which this older one must not overwrite, or `StopBuild` would
    // stop the wrong routine.
    if (binding == bindings) building = started;
}

Routine UIList::Build() {
    if (buildIdx >= data.Count()) co_return;
    const int binding = bindings;
    bool movedRows = false;
    // The count is asked anew on each pass, since the owner of a shared vector may change it
    // between rows.
    while (buildIdx < data.Count()) {
        if (visibleListOld.empty()) OnScrollRectValueChanged();
        const int idx = buildIdx;
        const bool isNew = idx >= RowCount();
        if (isNew) {
            CreateRow(idx, data.At(idx));
        } else {
            movedRows |= ReuseRow(idx, data.At(idx));
        }
        if (binding != bindings) co_return;
        if (isSelectableList && multiSelectMode && !PassesFilter(listElement[idx]->GetID()))
            listElement[idx]->Owner()->SetActive(false);
        // The index moves on before the pause, so a build stopped during it resumes with the next
        // item and does not bind this one twice.
        ++buildIdx;
        // No pause follows the last row: a build stopped in it would never come back to finish.
        if (isNew && !buildImmediately && createGap > 0 && buildIdx < data.Count()) co_await RealSeconds(createGap);
        if (binding != bindings) co_return;
    }
    if (movedRows && isSelectableList) MoveScrollToCurrentElt(false);
    OnScrollRectValueChanged();
}

Ref<UIElt> UIList::NewElt(Ref<SceneObject> parent) {
    const Ref<SceneObject> object = Instantiate(eltTemplate->Owner(), parent);
    object->SetName(eltTemplate->Name() + std::to_string(RowCount() + 1));
    object->SetActive(true);
    return AnyStatic::InitTransform(object)->GetComponent<UIElt>();
}

void UIList::CreateRow(int idx, const ListItem& item) {
    const Ref<UIElt> elt = NewElt(Owner());
    listElement.push_back(elt);
    elt->Bind(this, idx, item, callback);
    // A row that accepts a spare id gets a random one near the lowest 64-bit value when its own is
    // taken. The draw is repeated until the id is free, because `RegisterRow` throws on a
    // duplicate.
    if (auto* spare = dynamic_cast<IEltSpareID*>(elt.Get()); spare && GetElt(elt->GetID())) {
        while (GetElt(elt->GetID())) spare->SetID(std::numeric_limits<int64_t>::min() + Random::Range(0, SpareIDCount));
        Log::Info("Change UIEltChat Key = {}", elt->GetID());
    }
    RegisterRow(elt);
    if (callbackBuildComplete) callbackBuildComplete(elt->GetRect());
    if (callbackBuildCompleteID) callbackBuildCompleteID(elt->GetID());
    if (isSelectableList && elt) MarkNewRow(*elt);
}

void UIList::RegisterRow(Ref<UIElt> elt) {
    // The first row with an id keeps it. A second one is taken out of the order and destroyed
    // before the throw, so that the vector and the map still agree.
    if (dicElement.try_emplace(elt->GetID(), elt).second) return;
    std::erase(listElement, elt);
    Destroy(elt->Owner());
    throw std::logic_error(fmt::format("two rows have the id {}", elt->GetID()));
}

void UIList::MarkNewRow(UIElt& elt) {
    const int64_t id = elt.GetID();
    if (!multiSelectMode && selectedID == -1) return SelectElt(id);
    if (!multiSelectMode && id == alreadyCallbackID) MoveScrollToCurrentElt(false);
    elt.SetSelect(multiSelectMode ? IsPicked(id) : id == selectedID);
}

bool UIList::ReuseRow(int idx, const ListItem& item) {
    if (!tempElement) {
        tempElement = NewElt(Owner());
        tempElement->Owner()->SetName("TempElt");
        tempElement->Owner()->SetActive(false);
        tempElement->Owner()->SetAsFirstSibling();
        ++hideChildCount;
    }
    // The hidden row is filled only to learn which id the item has, since the row type works out
    // the id.
    tempElement->SetObj(item);

    if (const Ref<UIElt> wanted = GetElt(tempElement->GetID())) {
        const Ref<UIElt> blocking = listElement[idx];
        wanted->SetIdx(idx);
        if (wanted == blocking) return false;
        // A row whose item has gone goes to the end in one move, rather than every later row moving past it.
        const bool isNext = idx + 1 < RowCount() && listElement[idx + 1] == wanted;
        // With rows A B C D and items A C D, index 1 wants C, so B goes to the end and leaves A C
        // D B. With items D A B C, D is moved up to index 0 instead.
        isNext ? MoveRow(blocking, RowCount() - 1) : MoveRow(wanted, idx);
        return true;
    }
    // Rows before `idx` are already settled, and the last row is never one of them. If its own
    // item comes up later, that item finds no row by id and takes another one or a new one.
    const Ref<UIElt> recycled = listElement.back();
    MoveRow(recycled, idx);
    // The search is by row, and comes before `Bind`, which gives the row another id; the old key
    // would otherwise go on leading to it.
    std::erase_if(dicElement, [recycled](const auto& entry) { return entry.second == recycled; });
    recycled->Bind(this, idx, item, callback);
    if (isSelectableList) recycled->SetSelect(recycled->GetID() == selectedID);
    RegisterRow(recycled);
    return true;
}

void UIList::MoveRow(Ref<UIElt> elt, int idx) {
    std::erase(listElement, elt);
    listElement.insert(listElement.begin() + idx, elt);
    elt->SetIdx(idx);
    elt->Owner()->SetSiblingIndex(idx + hideChildCount);
}

void UIList::RemoveElt(int64_t id) {
    const Ref<UIElt> elt = GetElt(id);
    if (!elt) return;
    // An open detail panel is a child of its row, and would be destroyed with it.
    const auto details = Owner()->GetComponentInParent<UIListSlideManager>();
    if (details && details->GetDetailTarget() == elt) details->HideDetail(id);
    // Hiding the detail may have changed the list, so the row is looked up again before it is
    // taken out.
    if (GetElt(id) != elt) return;
    // The selection is handed over while the row is still in the list and its index can be found.
    if (isSelectableList && id != -1 && id == selectedID) HandOverSelection();
    std::erase(listElement, elt);
    dicElement.erase(id);
    buildIdx = std::max(buildIdx - 1, 0);
    for (int i = 0; i < RowCount(); ++i) listElement[i]->SetIdx(i);
    if (multiSelectMode) {
        std::erase(listSelectedID, id);
        if (listShowID) std::erase(*listShowID, id);
    }
    AdjustSize();
    OnScrollRectValueChanged();
}

void UIList::RemoveAllElt(bool immediately) {
    StopBuild();
    ++bindings;
    data = {};
    // With the selection cleared first, removing the rows does not hand it from one to the next.
    selectedID = alreadyCallbackID = -1;
    // The loop walks a copy because a row's removal calls `RemoveElt`, which erases from
    // `listElement`.
    const auto rows = listElement;
    for (auto elt = rows.rbegin(); elt != rows.rend(); ++elt)
        immediately ? (*elt)->RemoveEltImmediately((*elt)->GetID()) : (*elt)->RemoveElt((*elt)->GetID());
    visibleListOld.clear();
}
