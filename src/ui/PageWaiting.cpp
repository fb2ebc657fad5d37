#include "ui/PageWaiting.h"

#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/PageHooks.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/UIButton.h"

REGISTER_COMPONENT(Waiting, Component);
REGISTER_COMPONENT(PageWaiting, Page);

void Waiting::OnCreate() {
    rollC = Any::Child<Image>(this, "RollC");
    progress = Any::Child<Text>(this, "Progress");
    progress->SetText("0");
    progress->Owner()->SetActive(false);
}

void Waiting::SetProgress(float ratio) {
    constexpr float CountSeconds = 0.33f;
    rollC->SetColor(Color::Clear);
    UITweenCount::Start(progress->Owner(), std::atoi(progress->GetText().c_str()), ratio * 100,
                        TWParam::New(CountSeconds)->Curve(TWCurve::CurveLevel3), UITweenCount::Type::Count, "{0}");
}

void PageWaiting::Describe(::Type<PageWaiting>& type) {
    type.Field("autoRepeat", &PageWaiting::autoRepeat)
        .Field("autoRepeatDesc", &PageWaiting::autoRepeatDesc)
        .Field("stopButton", &PageWaiting::stopButton)
        .Field("note", &PageWaiting::note)
        .Field("noteText", &PageWaiting::noteText)
        .Operation("StopAutoRepeat", &PageWaiting::StopAutoRepeat);
}

Ref<PageWaiting> PageWaiting::Live() {
    const auto page = Obj<PageWaiting>();
    return page && page->registered ? page : nullptr;
}

void PageWaiting::OnCreate() {
    Page::OnCreate();
    waiting = Any::Child<Waiting>(this, "Waiting");
    autoRepeat->SetActive(false);
    note->SetActive(false);
}

void PageWaiting::OnBegin() {
    Page::OnBegin();
    BroadCaster::OnWatingPageOpen.Raise();
    // A wait that was stopped before this first frame has no seconds left, but must still close the page.
    if (hasTimedWait) Start(AfterWait(waitSecondsClose, /*showError*/ false));
}

void PageWaiting::OnDispose() {
    Page::OnDispose();
    BroadCaster::OnWatingPageClose.Raise();
}

void PageWaiting::WaitForSeconds(float seconds, bool close) {
    waitSeconds = seconds;
    waitSecondsClose = close;
    hasTimedWait |= seconds > 0;
}

Routine PageWaiting::AfterWait(bool close, bool showError) {
    while (waitSeconds > 0) {
        waitSeconds -= Time::UnscaledDelta();
        co_await NextFrame();
    }
    if (showError) PageMgr::Add<PageMsgBox>()->SetConfirm("TEXT_CINDER_VAULT", "UI_0850");
    if (close || showError) PageMgr::Remove(this);
}

Routine PageWaiting::WaitForRecv(Tolvenmark::EEventID id, bool close) {
    do {
        co_await NextFrame();
    } while (PageOf::RequestStateOf(id) == RequestProgress::Sent);
    // A reply that came after this frame's dispatch may yet prove too short for its handler.
    if (PageOf::RequestStateOf(id) == RequestProgress::Received) co_await NextFrame();
    const bool failed = PageOf::RequestStateOf(id) == RequestProgress::Failed;
    // The client tells the player of that failure once it has read the account again.
    const bool reread = failed && PageOf::RereadsAfterFailure(id);
    if (reread) co_await ForAccountReread();
    co_await AfterWait(close, failed && !reread);
}

// The failure's dispatch, on the next frame, sends the login that reads the account.
Routine PageWaiting::ForAccountReread() {
    co_await NextFrame();
    while (PageOf::RequestStateOf(Tolvenmark::EEventID::eAccountLogin_REQ) == RequestProgress::Sent)
        co_await NextFrame();
    co_await NextFrame();
}

Routine PageWaiting::WaitForProcess(OnProcessFunc process, OnCompleteFunc complete) {
    isAutoRepeat = true;
    co_await process(waiting);
    PageMgr::Remove(this);
    if (complete) complete();
}

void PageWaiting::ShowAutoRepeatSet(std::string_view desc) {
    isAutoRepeat = true;
    autoRepeat->SetActive(true);
    waiting->Owner()->SetActive(false);  // the run's panel has a spinner of its own
    autoRepeatDesc->SetText(STR::Get(desc));
}

void PageWaiting::ShowNote(std::string_view textKey) {
    if (note->ActiveSelf()) return;
    note->SetActive(true);
    waiting->Owner()->SetActive(false);  // the note has a spinner of its own
    noteText->SetText(STR::Get(textKey));
}

// With its routines stopped nothing keeps the page busy, so it closes at once.
void PageWaiting::StopAutoRepeat() {
    StopAllRoutines();
    PageOf::StopAutoRepeat();
    stopButton->SetButtonEnable(false, /*changeInteractable*/ false);
    PageMgr::Remove(this);
}
