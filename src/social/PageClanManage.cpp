/*
 * Lets a member edit the clan's mark, introduction and way of joining, and opens the page for
 * leaving or dispersing the clan. Edits are held on the page and sent at different moments: the
 * introduction when its input completes, the mark in ClosePage, and the join state in OnDispose.
 * The mark is kept as a colour index and a mark index, which EditedMark joins into one id and
 * _RefreshClanMark splits again. ClosePageDisperse sets leftClan, which holds back the mark and
 * join requests.
 */
#include "social/PageClanManage.h"

#include <fmt/format.h>

#include "account/AccountDataChat.h"
#include "account/AccountDataClan.h"
#include "data/Data.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "net/ClanRequests.h"
#include "service/PageWithDrawal.h"
#include "social/ClanMark.h"
#include "ui/PageMgr.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"
#include "wire/ClanEmblem.h"
#include "wire/ClanRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageClanManage, Page);

namespace {

constexpr float keyboardSlideSeconds = 0.2f;
constexpr float disabledAlpha = 0.5f;
constexpr int marksPerColor = ClanEmblem::ID_PER_COLOR;

}  // namespace

void PageClanManage::Describe(::Type<PageClanManage>& type) {
    type.Field("clanmark", &PageClanManage::clanmark)
        .Field("objBoard", &PageClanManage::objBoard)
        .Field("btnEndClan", &PageClanManage::btnEndClan)
        .Field("textBtnByClan", &PageClanManage::textBtnByClan)
        .Field("tglJoinState", &PageClanManage::tglJoinState)
        .Field("tglJoinFree", &PageClanManage::tglJoinFree)
        .Field("tglJoinAccept", &PageClanManage::tglJoinAccept)
        .Field("inputIntroduce", &PageClanManage::inputIntroduce)
        .Field("imgBright", &PageClanManage::imgBright)
        .Field("imgDark", &PageClanManage::imgDark)
        .Field("groupChangeMark", &PageClanManage::groupChangeMark)
        .Field("groupChangeColor", &PageClanManage::groupChangeColor)
        .Field("markList", &PageClanManage::markList)
        .Operation("ClosePageDisperse", &PageClanManage::ClosePageDisperse)
        .Operation("OnChangeIntroduce", &PageClanManage::OnChangeIntroduce)
        .Operation("OnInputComplete", &PageClanManage::OnInputComplete)
        .Operation("OnClickClanDisperseOrWithDrawal", &PageClanManage::OnClickClanDisperseOrWithDrawal)
        .Operation("OnClickChangeMark", &PageClanManage::OnClickChangeMark)
        .Operation("OnClickCancelMark", &PageClanManage::OnClickCancelMark)
        .Operation("OnClickSelectMark", &PageClanManage::OnClickSelectMark)
        .Operation("OnClickChangeColor", &PageClanManage::OnClickChangeColor)
        .Operation("OnClickCancelColor", &PageClanManage::OnClickCancelColor)
        .Operation("OnClickSelectColor", &PageClanManage::OnClickSelectColor);
}

void PageClanManage::OnBegin() {
    Page::OnBegin();
    _RefreshClanMark(AccountData::ClanMarkID());
    inputIntroduce->SetCharacterLimit(Data::Static().m_nLimitClanIntroduce);
    inputIntroduce->SetText(AccountData::ClanIntroduce());
    // The field stays locked until OnChangeIntroduce; OnInputComplete also uses this state to tell
    // whether an edit is under way.
    inputIntroduce->SetInteractable(false);
    updateInfo();
    textBtnByClan->SetText(STR::Get(AccountData::MyGradeOnClan() == EClanGrade::Master ? "UI_0250" : "UI_0252"));
}

// Joins the two indices into one id: with 100 ids per colour, colour 3 and mark 7 would give 307.
// The mark index has to stay below marksPerColor, or the id would spill into the next colour.
int16_t PageClanManage::EditedMark() const { return static_cast<int16_t>(idxColor * marksPerColor + idxMark); }

// The server's id may lie outside the palette and the marks: the page edits it within them.
void PageClanManage::_RefreshClanMark(int16_t id) {
    idxColor = ClanMark::ColorIndexOf(id);
    idxMark = ClanMark::MarkIndexOf(id);
    imgBright->SetColor(ClanMark::GetMediumColor(id));
    imgDark->SetColor(ClanMark::GetDarkColor(id));
    clanmark->Build(id);
}

void PageClanManage::updateInfo() {
    const bool free = AccountData::FreeJoinMyClan();
    // The two toggles are set as opposites, and JoinStateChangeRequest later reads tglJoinFree
    // alone.
    tglJoinFree->SetOn(free);
    tglJoinAccept->SetOn(!free);
}

void PageClanManage::ClosePage() {
    // The page refuses to close while the introduction is empty, and the mark is then not sent
    // either.
    if (inputIntroduce->GetText().empty()) return SystemMsg::Add("UI_0582");
    Page::ClosePage();
    _ChangeMark();
}

void PageClanManage::ClosePageDisperse() {
    // Has to be set before closing, since OnDispose leads to JoinStateChangeRequest, which checks
    // it.
    leftClan = true;
    Page::ClosePage();
}

void PageClanManage::OnDispose() {
    Page::OnDispose();
    // Sent on disposal, not in ClosePage, so toggling back and forth while the page is open sends
    // nothing if the state ends where it began.
    JoinStateChangeRequest();
}

// Nothing is asked for a clan that the player has left or dispersed.
void PageClanManage::_ChangeMark() {
    if (leftClan || !AccountData::HasMyClan()) return;
    // Compared with the account's id, so choosing another mark and then the first one again sends
    // no request.
    if (const int16_t id = EditedMark(); id != AccountData::ClanMarkID()) ClanRequests::ClanMarkChange_REQ(id);
}

void PageClanManage::JoinStateChangeRequest() {
    if (leftClan || !AccountData::HasMyClan()) return;
    // The request carries no state, so this comparison alone decides whether there is a change to
    // ask for.
    if (tglJoinFree->IsOn() != AccountData::FreeJoinMyClan()) ClanRequests::ClanJoinStateChange_REQ();
}

void PageClanManage::DisableEndClan() {
    if (const Ref<Selectable> button = btnEndClan->GetComponent<Selectable>()) button->SetInteractable(false);
    // The group is added if the button lacks one, and a second call finds it there instead of
    // adding another.
    const Ref<CanvasGroup> group = btnEndClan->GetComponent<CanvasGroup>() ? btnEndClan->GetComponent<CanvasGroup>()
                                                                           : btnEndClan->AddComponent<CanvasGroup>();
    group->SetAlpha(disabledAlpha);
}

void PageClanManage::Tick() {
    // Watches for the field gaining focus. The flag lets the slide start once per edit instead of
    // restarting on each frame, and OnInputComplete clears it.
    if (showKeyboardClan || !inputIntroduce->IsFocused()) return;
    // Raises the board by a quarter of the reference height, 480 for a height of 1920. Without a
    // scaler the board stays put, but the flag is still set.
    if (const Ref<CanvasScaler> scaler = Owner()->GetComponentInParent<CanvasScaler>())
        UITweenPosY::Start(objBoard, scaler->ReferenceResolution().y / 4, TWParam::New(keyboardSlideSeconds));
    showKeyboardClan = true;
}

void PageClanManage::OnChangeIntroduce() {
    // Kept so that OnInputComplete can tell an edited text from an unchanged one.
    previousIntroduce = inputIntroduce->GetText();
    inputIntroduce->SetInteractable(true);
    inputIntroduce->Focus();
}

void PageClanManage::OnInputComplete() {
    showKeyboardClan = false;
    UITweenPosY::Start(objBoard, 0, TWParam::New(keyboardSlideSeconds));
    // The board slides back in any case, but a completion that arrives with the field already
    // locked sends nothing, so one edit cannot be sent twice.
    if (!inputIntroduce->Interactable()) return;
    inputIntroduce->SetInteractable(false);
    if (inputIntroduce->GetText() != previousIntroduce)
        ClanRequests::ClanIntroduceChange_REQ(inputIntroduce->GetText());
}

void PageClanManage::OnClickClanDisperseOrWithDrawal() {
    // The same test picks the button's caption in OnBegin, so the two have to agree: the master
    // disperses the clan, other members withdraw.
    const bool master = AccountData::MyGradeOnClan() == EClanGrade::Master;
    if (const Ref<PageWithDrawal> page = PageMgr::Add<PageWithDrawal>())
        page->Set(master ? PageWithDrawal::EType::EDisperseClan : PageWithDrawal::EType::EWithDrawClan);
}

void PageClanManage::OnClickChangeMark() {
    groupChangeMark->SetActive(true);
    // Cells are found by a two-digit name, Mark07 for mark 7, and missing ones are skipped. The
    // previews are rebuilt at each opening because the edited colour may have changed since the
    // last one.
    for (int mark = 0; mark < ClanMark::MARKS; ++mark)
        if (const Ref<SceneObject> cell = markList->Find(fmt::format("Mark{:02d}", mark)))
            if (const Ref<ClanMark> preview = cell->GetComponentInChildren<ClanMark>(/*includeInactive*/ true))
                preview->Build(static_cast<int16_t>(mark + idxColor * marksPerColor));
}

void PageClanManage::OnClickCancelMark() { groupChangeMark->SetActive(false); }

void PageClanManage::OnClickSelectMark(int id) {
    groupChangeMark->SetActive(false);
    idxMark = id;
    // The index is stored first because EditedMark reads it. This updates the preview on the page;
    // the request waits for ClosePage.
    _RefreshClanMark(EditedMark());
}

void PageClanManage::OnClickChangeColor() { groupChangeColor->SetActive(true); }

void PageClanManage::OnClickCancelColor() { groupChangeColor->SetActive(false); }

void PageClanManage::OnClickSelectColor(int id) {
    groupChangeColor->SetActive(false);
    // Only the colour index changes, so the chosen mark is kept and redrawn in the new colour.
    idxColor = id;
    _RefreshClanMark(EditedMark());
}
