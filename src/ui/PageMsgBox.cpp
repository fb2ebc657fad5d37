/*
 * Fills in a dialog that its template has already laid out. OnCreate looks up the parts by path,
 * then a caller picks one form: SetConfirm leaves the single confirm button, SetYesNo the pair.
 * Both pass their texts through SetTexts and their actions through OrClose, and apply SetImportant
 * last. SetYesNo can also show an item line, which is reached only through moneyLineHooks.
 */
#include "ui/PageMsgBox.h"

#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "ui/Any.h"
#include "ui/Art.h"
#include "ui/UITag.h"
#include "ui/widgets/UIButton.h"

REGISTER_COMPONENT(MsgBoxBaseSet, Component);
REGISTER_COMPONENT(PageMsgBox, Page);

namespace {

constexpr float ItemRowHeight = 50;

}  // namespace

void MsgBoxBaseSet::OnCreate() {
    title = Any::Child<Text>(this, "Title/Text");
    icon = Any::Child<RawImage>(this, "Title/Head/Icon");
    // A template may come without a close button, so each use of btnClose tests it first.
    btnClose = Any::Child(this, "Title/Close", false);
    if (btnClose) UITagStatic::AddTag(btnClose, UITag::MSGBOX_CLOSE);
    if (title) title->SetBestFitMaxSize(TITLE_FONT_SIZE);
    for (const Ref<Graphic> graphic : Owner()->GetComponentsInChildren<Graphic>())
        if (graphic->Name() == "(Over)") graphic->SetAlpha(OVER_ALPHA);
}

void MsgBoxBaseSet::Set(std::string_view titleID, const std::string& iconName) {
    if (title) title->SetText(STR::Get(titleID));
    // An empty name keeps the texture the icon already has, which is what SetTexts relies on when
    // it passes a title alone.
    if (!iconName.empty()) icon->SetTexture(Art::Texture(iconName));
}

void MsgBoxBaseSet::ShowCloseButton(bool show) {
    if (btnClose) btnClose->SetActive(show);
}

void PageMsgBox::Describe(::Type<PageMsgBox>& type) {
    type.Field("resizeForMoneyInfo", &PageMsgBox::resizeForMoneyInfo);
}

void PageMsgBox::OnCreate() {
    Page::OnCreate();
    textContent = Any::Child<Text>(this, "Board/Text");
    moneyInfo = moneyLineHooks.find ? moneyLineHooks.find(*this) : nullptr;
    rtBoard = Any::Child<RectTransform>(this, "Board");
    btnYes = Any::Child<UIButton>(this, "Board/BtnYes");
    btnNo = Any::Child<UIButton>(this, "Board/BtnNo");
    btnConfirm = Any::Child<UIButton>(this, "Board/BtnConfirm");
    txtYes = Any::Child<Text>(btnYes, "Text");
    txtNo = Any::Child<Text>(btnNo, "Text");
    // The line starts hidden, so a box without an item shows none; ShowItem hands it to the set
    // hook when there is one.
    if (moneyLineHooks.show) moneyLineHooks.show(moneyInfo, false);
}

// An empty action becomes one that closes this page. A given action is passed on unchanged, so it
// must close the box itself if the box is to go away.
PageMsgBox::Action PageMsgBox::OrClose(Action action) {
    return action ? std::move(action) : [this] { ClosePage(); };
}

void PageMsgBox::SetTexts(const std::string& title, const std::string& content) {
    baseSet->Set(title);
    textContent->SetText(STR::Get(content));
}

void PageMsgBox::SetConfirm(const std::string& title, const std::string& content, Action yesFunc, bool important) {
    btnYes->Owner()->SetActive(false);
    btnNo->Owner()->SetActive(false);
    SetTexts(title, content);
    btnConfirm->AddListener(OrClose(std::move(yesFunc)));
    if (important) SetImportant();
}

void PageMsgBox::SetYesNo(const std::string& title, const std::string& content, Action yesFunc, Action noFunc,
                          bool important) {
    SetYesNo(title, content, nullptr, false, std::move(yesFunc), std::move(noFunc), important);
}

void PageMsgBox::SetYesNo(const std::string& title, const std::string& content, const Tolvenmark::VItemInfo* itemInfo,
                          bool gain, Action yesFunc, Action noFunc, bool important) {
    btnConfirm->Owner()->SetActive(false);
    SetTexts(title, content);
    btnYes->AddListener(OrClose(std::move(yesFunc)));
    // noFunc is copied here, not moved, because the test and the escape event below still need it.
    btnNo->AddListener(OrClose(noFunc));
    // Escaping then does the same as the No button. Without a noFunc the escape event keeps what
    // it held.
    if (noFunc) {
        escapeEvent.RemoveAll();
        escapeEvent.Add(std::move(noFunc));
    }
    if (itemInfo) ShowItem(*itemInfo, gain);
    // This has to follow the escape set-up above: it empties escapeEvent, so in an important box
    // noFunc runs from the button alone.
    if (important) SetImportant();
}

void PageMsgBox::ShowItem(const Tolvenmark::VItemInfo& item, bool gain) {
    if (moneyLineHooks.set) moneyLineHooks.set(moneyInfo, item, gain);
    if (!resizeForMoneyInfo) return;
    // The row's height is added to the current one, so a board of 400 becomes 450.
    rtBoard->SetHeight(rtBoard->Height() + ItemRowHeight);
}

void PageMsgBox::SetYesNoText(std::string_view yes, std::string_view no) {
    if (txtYes) txtYes->SetText(STR::Get(yes));
    if (txtNo) txtNo->SetText(STR::Get(no));
}

void PageMsgBox::SetImportant() {
    shadowCloser = false;
    RemoveShadowCloser();
    escapeEvent = {};
    baseSet->ShowCloseButton(false);
}
