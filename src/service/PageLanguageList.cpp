/*
 * Shows one row per language and asks before changing to another. A confirmed choice is stored and
 * the game restarted; a declined one moves the selection back to the language in use.
 */
#include "service/PageLanguageList.h"

#include "data/Languages.h"
#include "data/STR.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/InfoRows.h"
#include "lists/UIList.h"
#include "startup/AccountConnect.h"
#include "ui/Any.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"

REGISTER_COMPONENT(PageLanguageList, Page);

void PageLanguageList::OnCreate() {
    Page::OnCreate();
    board = Any::Child(Owner(), "Board")->GetRect();
    langList = Any::Child(board->Owner(), "LanguageList")->GetComponent<UIList>();
}

void PageLanguageList::OnBegin() {
    Page::OnBegin();
    SetLanguageList();
}

void PageLanguageList::SetLanguageList() {
    std::vector<NatCode> codes;
    for (int code = 0; code < ToInt(NatCode::MAX); ++code) codes.push_back(static_cast<NatCode>(code));

    const auto rows = static_cast<float>(codes.size());
    // There is one gap fewer than rows: 5 rows of 80 with gaps of 10 need 440. If the area is 300
    // high, it and the board both grow by 140, which keeps the border around the list. They are
    // never shrunk.
    const float needed = rows * langList->CellSize().y + (rows - 1) * langList->Spacing().y;
    const auto area = langList->GetRect();
    if (const Vector2 growth{0, needed - area->Size().y}; growth.y > 0) {
        board->SetSizeDelta(board->SizeDelta() + growth);
        area->SetSizeDelta(area->SizeDelta() + growth);
    }
    langList->Set(codes, [this](int64_t code) { SelectNatCode(code); }, ToInt(Languages::curNatCode));
}

void PageLanguageList::SelectNatCode(int64_t newNatCode) {
    // Ignoring the language in use lets CancelChangeNatCode select it again without raising a new
    // question. The range is checked before the number is cast to NatCode.
    if (newNatCode == ToInt(Languages::curNatCode) || newNatCode < 0 || newNatCode >= ToInt(NatCode::MAX)) return;
    const auto code = static_cast<NatCode>(newNatCode);
    Log::Info("{}",
              STR::WHITE(fmt::format("Change NatCode from {} to {}", EnumName(Languages::curNatCode), EnumName(code))));
    // The question names the language as the list shows it. The back key may close the list under the question.
    const Ref<PageLanguageList> list = this;
    PageMgr::Add<PageMsgBox>()->SetYesNo(
        "TEXT_CINDER_VAULT", STR::Get("UI_0471", UIEltLanguageInfo::NameOf(code)),
        [code] { ConfirmChangeNatCode(code); }, [list] { CancelChangeNatCode(list); });
}

void PageLanguageList::ConfirmChangeNatCode(NatCode code) {
    // The code is set before the restart, so that the restart comes with the new language already
    // chosen.
    Languages::SetCode(code);
    AccountConnect::Restart(/*requireAppRestart*/ true);
}

void PageLanguageList::CancelChangeNatCode(Ref<PageLanguageList> list) {
    // The reference is empty if the page has closed meanwhile; then there is no selection to
    // restore and just the box is removed.
    if (list) list->langList->SelectElt(ToInt(Languages::curNatCode));
    PageMgr::Remove<PageMsgBox>();
}
