/*
 * Drives the help page through two nested slide managers: the outer one opens a type and shows its
 * categories, the inner one opens a category and shows its sections, and a chosen section is
 * copied into the content column. The open place lives in the static curType, curCategory and
 * curSection, which all three classes read or write. Reopening walks the same path in a routine,
 * waiting for each level to be ready before it selects in the next.
 */
#include "service/PageHelp.h"

#include "account/AccountDataStory.h"
#include "data/Data.h"
#include "data/STR.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"
#include "lists/UIList.h"
#include "lists/UIListSlideManager.h"
#include "startup/PageLauncher.h"
#include "ui/Any.h"
#include "ui/PageHooks.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageHelp, Page);
REGISTER_COMPONENT(HelpCategoryDetail, Component);
REGISTER_COMPONENT(HelpContent, Component);

// The types

void PageHelp::Describe(::Type<PageHelp>& type) {
    type.Field("helpTypeList", &PageHelp::helpTypeList)
        .Field("slideMgr", &PageHelp::slideMgr)
        .Field("contentList", &PageHelp::contentList)
        .Field("categoryDetail", &PageHelp::categoryDetail);
}

void PageHelp::OnCreate() {
    Page::OnCreate();
    slideMgr->RegistCallback([this](int64_t uid) { return ShowPanelFunc(uid); },
                             [this](int64_t uid) { HidePanelFunc(uid); });
    slideMgr->RegistGetHeight([this] { return GetPanelHeight(); });
}

void PageHelp::OnBegin() {
    Page::OnBegin();
    helpTypeList->Set(ListData(Data::Help().GetAllTypes()), [this](int64_t uid) { SelectType(uid); });
    Start(StartShowUp());
}

// StartShowUp and ShowUpCateogry may still be waiting for a list or a slide, so they are stopped
// before the page goes inactive.
void PageHelp::OnDeactivate() {
    StopAllRoutines();
    Page::OnDeactivate();
}

Routine PageHelp::StartShowUp() {
    const size_t types = Data::Help().GetAllTypes().size();
    // The slide can open only under a row that exists, so the remembered type is selected once the
    // list holds at least as many rows as there are types.
    co_await Until([this, types] { return helpTypeList->GetEltList().size() >= types; });
    SelectType(ToInt(curType));
}

void PageHelp::SelectType(int64_t uid) {
    curType = static_cast<EHelpType>(uid);
    categoryDetail->RemoveAllElt(/*immediately*/ false);
    // The place is read here, after the old categories were taken down, so a reset made by
    // HidePanelFunc during that step is what gets restored. With no category open there is no such
    // reset, and the remembered place is used.
    if (slideMgr->ShowDetailAndCheck(uid)) Start(ShowUpCateogry(curCategory, curSection));
}

// The categories must be set first, because the height returned is that of the list they fill. A
// list 200 high gives a panel of 264 with LIST_MARGIN.
float PageHelp::ShowPanelFunc(int64_t uid) {
    categoryDetail->SetType(static_cast<EHelpType>(uid));
    return categoryDetail->GetHeight();
}

float PageHelp::GetPanelHeight() { return categoryDetail->GetHeight(); }

// A closed type leaves the page to reopen on the cars, at their beginning.
void PageHelp::HidePanelFunc(int64_t) {
    curType = EHelpType::Car;
    curCategory = 1;
    curSection = 1;
    categoryDetail->RemoveAllElt(/*immediately*/ false);
}

// Both numbers are copies taken at the start. Opening the category writes curCategory and
// curSection again, and that must not change what this routine selects.
Routine PageHelp::ShowUpCateogry(uint8_t showCat, uint8_t showSection) {
    co_await EndOfFrame();
    co_await Until([this] { return slideMgr->isReady(); });
    categoryDetail->SelectCategory(showCat);
    // This second wait has to follow SelectCategory, which is what sets the inner slide going. The
    // section list is filled by that slide's ShowPanelFunc, so a section can be selected only
    // afterwards.
    co_await Until([this] { return categoryDetail->SlideManager()->isReady(); });
    categoryDetail->Owner()->SetLocalScale(Vector3::One);
    categoryDetail->SectionList()->Owner()->SetLocalScale(Vector3::One);
    categoryDetail->SectionList()->SelectElt(showSection);
}

void PageHelp::ShowHelpInformation(int64_t uid) {
    // Set only appends elements, so the previous section has to be cleared first. The uid is the
    // section's number within the current type and category.
    contentList->RemoveAllElt();
    contentList->Set(static_cast<uint8_t>(uid));
}

// The categories

void HelpCategoryDetail::Describe(Type<HelpCategoryDetail>& type) {
    type.Field("categoryList", &HelpCategoryDetail::categoryList)
        .Field("slideMgr", &HelpCategoryDetail::slideMgr)
        .Field("sectionList", &HelpCategoryDetail::sectionList);
}

void HelpCategoryDetail::OnCreate() {
    owner = Owner()->GetComponentInParent<PageHelp>();
    slideMgr->RegistCallback([this](int64_t uid) { return ShowPanelFunc(uid); },
                             [this](int64_t uid) { HidePanelFunc(uid); });
}

void HelpCategoryDetail::SetType(EHelpType eType) {
    curHelpType = eType;
    const std::vector<uint8_t>* categories = Data::Help().GetCategorys(eType);
    // A type without categories gives a null pointer, which becomes an empty list and so still
    // replaces the rows of the type shown before.
    categoryList->Set(ListData(categories ? *categories : std::vector<uint8_t>{}),
                      [this](int64_t uid) { SelectCategory(uid); });
}

void HelpCategoryDetail::SelectCategory(int64_t uid) {
    // Must be stored before the slide opens: ShowPanelFunc looks up the sections by curCategory,
    // not by the uid it is given.
    PageHelp::curCategory = static_cast<uint8_t>(uid);
    slideMgr->ShowDetail(uid);
}

// The category's own number becomes the section to restore: the next page selects the section of that number.
float HelpCategoryDetail::ShowPanelFunc(int64_t uid) {
    PageHelp::curSection = static_cast<uint8_t>(uid);
    // The old rows go at once here, unlike in HidePanelFunc, because the list is refilled and
    // measured within this same call.
    sectionList->RemoveAllElt(/*immediately*/ true);
    const std::vector<uint8_t>* sections = Data::Help().GetSections(PageHelp::curType, PageHelp::curCategory);
    sectionList->Set(ListData(sections ? *sections : std::vector<uint8_t>{}),
                     [this](int64_t section) { owner->ShowHelpInformation(section); });
    return sectionList->GetRect()->Height() + SECTION_MARGIN;
}

void HelpCategoryDetail::HidePanelFunc(int64_t) {
    PageHelp::curCategory = 1;
    PageHelp::curSection = 1;
    sectionList->RemoveAllElt(/*immediately*/ false);
}

float HelpCategoryDetail::GetHeight() const { return categoryList->GetRect()->Height() + LIST_MARGIN; }

void HelpCategoryDetail::RemoveAllElt(bool immediately) {
    // -1 means that no category is open. An open one is hidden before the rows are removed, while
    // the row it belongs to is still there.
    const int64_t open = slideMgr->GetDetailTargetID();
    if (open != -1) slideMgr->HideDetail(open);
    categoryList->RemoveAllElt(immediately);
}

// The content

void HelpContent::Describe(Type<HelpContent>& type) {
    type.Field("elementTitle", &HelpContent::elementTitle)
        .Field("elementSub", &HelpContent::elementSub)
        .Field("elementText", &HelpContent::elementText)
        .Field("elementTutorialRace", &HelpContent::elementTutorialRace)
        .Operation("OnTutoRaceReplay", &HelpContent::OnTutoRaceReplay);
}

// The four elements are templates: they stay hidden, and NewElt switches on the copies it makes of
// them.
void HelpContent::OnCreate() {
    for (const Ref<SceneObject> element : {elementTitle, elementSub, elementText, elementTutorialRace})
        element->SetActive(false);
}

// Linked text shares the plain text's template, as the two differ only in the words that
// SetTextType puts in. A type without a template gives an empty reference, which NewElt logs and
// Set skips.
Ref<SceneObject> HelpContent::GetContentObject(EHelpContentType type) const {
    switch (type) {
        case EHelpContentType::Title: return elementTitle;
        case EHelpContentType::Sub: return elementSub;
        case EHelpContentType::Text:
        case EHelpContentType::Text_AccountLink: return elementText;
        case EHelpContentType::TutorialRace: return elementTutorialRace;
    }
    return {};
}

Ref<SceneObject> HelpContent::NewElt(EHelpContentType type) {
    const Ref<SceneObject> source = GetContentObject(type);
    if (!source) {
        Log::Error("Invalid EHelpContentType - {}", ToInt(type));
        return {};
    }
    const Ref<SceneObject> element = Instantiate(source, Owner());
    element->SetName(EnumName(type));
    AnyStatic::InitTransform(element->GetRect());
    element->SetActive(true);
    return element;
}

// The templates are children of the same column as their copies, so RemoveAllElt uses this to tell
// which children to keep.
bool HelpContent::IsElementObject(Ref<SceneObject> obj) const {
    return obj == elementTitle || obj == elementSub || obj == elementText || obj == elementTutorialRace;
}

// Adds the section's elements in the order of its table entries. For an unknown section it returns
// early, which leaves the column empty after ShowHelpInformation has cleared it.
void HelpContent::Set(uint8_t section) {
    const VDictHelpGroup* group = Data::Help().GetHelpGroup(PageHelp::curType, PageHelp::curCategory, section);
    if (!group) return;
    for (const VDictHelpInfo& info : group->m_listContents) {
        const Ref<SceneObject> element = NewElt(info.m_eContentType);
        // A tutorial race element keeps the template's own content; the others take their words
        // from the entry.
        if (element && info.m_eContentType != EHelpContentType::TutorialRace) SetTextType(element, info);
    }
    // Brings the column back to its start, since the section before may have been scrolled down.
    Owner()->SetLocalPosition(Vector3::Zero);
    Start(updateHeight());
}

void HelpContent::SetTextType(Ref<SceneObject> obj, const VDictHelpInfo& info) {
    const Ref<Text> text = obj->GetComponentInChildren<Text>();
    if (!text) return;
    std::string words = STR::Get(info.m_strParam.m_strID);
    // Only the first placeholder is replaced. In "Use _os_account_ here" it is found at 4, and its
    // 12 characters give way to the account's name in the current language.
    if (info.m_eContentType == EHelpContentType::Text_AccountLink)
        if (const size_t at = words.find(accountPlaceholder); at != std::string::npos)
            words.replace(at, accountPlaceholder.size(), STR::Get("ACCOUNT_GOOGLEPLAY"));
    text->SetText(words);
    // Paragraphs vary in length, so they get the height their words need, which can be measured
    // only after SetText. Titles and subtitles keep the template's height.
    if (info.m_eContentType == EHelpContentType::Text || info.m_eContentType == EHelpContentType::Text_AccountLink)
        text->GetRect()->SetHeight(text->PreferredHeight());
}

Routine HelpContent::updateHeight() {
    // Measuring waits a step so that the layout can take in the elements just added. A preferred
    // height of 480 then makes the column 500 with BOTTOM_MARGIN.
    co_await FixedStep();
    const auto layout = GetComponent<VerticalLayout>();
    if (layout) GetRect()->SetHeight(layout->Measure(1).preferred + BOTTOM_MARGIN);
}

void HelpContent::RemoveAllElt() {
    for (const Ref<SceneObject> child : Owner()->Children())
        if (!IsElementObject(child)) DestroyImmediate(child);
}

void HelpContent::OnTutoRaceReplay() {
    // The race is not restarted while a PvP match is being waited for; the player gets a message
    // instead and the tutorial state stays as it was.
    if (PageOf::PvpWaiting()) {
        if (const auto box = PageMgr::Add<PageMsgBox>()) box->SetConfirm("TEXT_CINDER_VAULT", "UI_0612");
        return;
    }
    PageLauncher::RestartTutoRace();
    AccountData::Tutorial::SkipTutoRace();
}
