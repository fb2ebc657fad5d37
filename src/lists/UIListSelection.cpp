/*
 * Keeps a list's selection and mirrors it onto the built rows through SetSelect, which a row may
 * refuse by returning false. Single mode works on selectedID; multi mode works on listSelectedID
 * and reports changes through RefreshMultiSelectMode. Picking in multi mode leaves selectedID
 * alone, so SingleSelectMode can go back to it.
 */
#include "lists/UIList.h"
#include "ui/SystemMsg.h"

bool UIList::IsPicked(int64_t id) const { return std::ranges::count(listSelectedID, id) > 0; }
bool UIList::PassesFilter(int64_t id) const { return !IsFiltered() || std::ranges::count(*listShowID, id) > 0; }

void UIList::SelectElt(int64_t id) {
    if (isSelectableList && multiSelectMode) return ToggleInMultiSelection(id);
    const bool isSame = id == selectedID;
    if (isSelectableList && isSame && !isIgnoreChangeSelected) return;

    // The row's SetSelect runs with the new id already stored; a refusal puts the old one back,
    // and the old row keeps its mark. An id without a built row is accepted.
    const int64_t previous = std::exchange(selectedID, id);
    if (const Ref<UIElt> elt = GetElt(id); elt && !elt->SetSelect(true)) {
        selectedID = previous;
        return;
    }
    // When the same id is selected again, going on would unmark the row just marked.
    if (!isSelectableList || isSame) return;
    if (const Ref<UIElt> old = GetElt(previous)) old->SetSelect(false);
    MoveScrollToCurrentElt(false);
}

void UIList::ToggleInMultiSelection(int64_t id) {
    const auto unmark = [this](int64_t picked) {
        if (const Ref<UIElt> elt = GetElt(picked)) elt->SetSelect(false);
    };
    if (IsPicked(id)) {
        unmark(id);
        std::erase(listSelectedID, id);
    } else {
        // At a limit of 3 a fourth pick is refused with a message; at a limit of 1 the new pick
        // replaces the old. Zero or less sets no limit.
        if (maxSelectCount > 1 && GetSelectedCount() >= maxSelectCount) return SystemMsg::Add("UI_0060");
        if (!GetElt(id) || !GetElt(id)->SetSelect(true)) return;
        // Done after the new row has accepted, so a refused pick leaves the old one standing.
        if (maxSelectCount == 1) std::ranges::for_each(std::exchange(listSelectedID, {}), unmark);
        listSelectedID.push_back(id);
    }
    RefreshMultiSelectMode(false);
    if (GetElt(id)) MoveScroll(GetIdx(id), false);
}

void UIList::HandOverSelection() {
    const int idx = GetSelectedIdx();
    // Of three rows, the last hands over to the middle one, and the first does too; a lone row
    // leaves -1.
    const int64_t neighbour = RowCount() == 1 ? -1 : listElement.at(idx == RowCount() - 1 ? idx - 1 : idx + 1)->GetID();
    if (neighbour != -1 && !multiSelectMode) SelectElt(neighbour);
    // Stored again because SelectElt may have been refused or, in multi mode, skipped.
    selectedID = neighbour;
}

void UIList::RefreshMultiSelectMode(bool callForInit) {
    // Calls a copy, since the callback may itself replace callbackForMulti while it runs.
    if (const CallbackForMulti report = callbackForMulti) report(listSelectedID, callForInit);
}

void UIList::MultiSelectMode(CallbackForMulti onChanged, bool selectSelf, std::shared_ptr<IDList> showIDs,
                             int maxCount) {
    if (!isSelectableList) return;
    multiSelectMode = true;
    listShowID = std::move(showIDs);
    callbackForMulti = std::move(onChanged);
    maxSelectCount = maxCount;
    if (selectSelf && selectedID != -1 && !IsPicked(selectedID)) listSelectedID.push_back(selectedID);
    // Walks a copy, so a row that changes listElement from SetSelect does not break the loop.
    for (const Ref<UIElt> elt : std::vector(listElement)) {
        elt->SetSelect(IsPicked(elt->GetID()));
        elt->Owner()->SetActive(PassesFilter(elt->GetID()));
    }
    RefreshMultiSelectMode(true);
    AdjustSize();
    OnScrollRectValueChanged();
    if (selectSelf) return MoveScrollToCurrentElt(false);
    if (IsFiltered()) MoveScrollToTop(true);
}

void UIList::SingleSelectMode() {
    if (!isSelectableList) return;
    multiSelectMode = false;
    listSelectedID.clear();
    if (listShowID) listShowID->clear();
    for (const Ref<UIElt> elt : std::vector(listElement)) {
        elt->SetSelect(elt->GetID() == selectedID);
        elt->Owner()->SetActive(true);
    }
    AdjustSize();
    OnScrollRectValueChanged();
    MoveScrollToCurrentElt(true);
}

void UIList::SelectElts(const IDList& listID) {
    if (!isSelectableList || !multiSelectMode) return;
    for (const int64_t id : listID)
        if (!IsPicked(id) && (!GetElt(id) || GetElt(id)->SetSelect(true))) listSelectedID.push_back(id);
    RefreshMultiSelectMode(false);
}

// Taken by value: a caller may pass listSelectedID itself, which the loop erases from.
void UIList::UnselectElts(IDList listID) {
    if (!isSelectableList || !multiSelectMode) return;
    for (const int64_t id : listID)
        if (IsPicked(id) && (!GetElt(id) || GetElt(id)->SetSelect(false))) std::erase(listSelectedID, id);
    RefreshMultiSelectMode(false);
}
