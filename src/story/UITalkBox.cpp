/*
 * Runs the talk box: it opens and closes it, sets the speaker, moves the portrait and types each
 * line letter by letter. `Init` must come first, since it finds the show tween, hides the box and
 * clears its buttons. `_SetNpc` decides between a speaker and the narrator, and the slide and look
 * routines go on only if it finds a speaker. `Talk` types a line and then hands control to the
 * next button or to `OfferChoices`, whose listeners report the player's choice. Most routines are
 * awaited in turn, but the opening and closing fades run beside them on the page.
 */
#include "story/UITalkBox.h"

#include "data/Data.h"
#include "data/DictNpc.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"
#include "race/TutoHandle.h"
#include "story/PageTalkPlayer.h"
#include "story/TalkParser.h"
#include "story/UIPortrait.h"
#include "ui/Any.h"
#include "ui/PageWaiting.h"
#include "ui/UIBackdropBlur.h"
#include "ui/UICamera.h"
#include "ui/tween/Tweens.h"
#include "ui/tween/UITween.h"
#include "ui/widgets/TextFit.h"

REGISTER_COMPONENT(UITalkBox, UITalkAction);

namespace {

Ref<UIPortrait> PortraitOn(Ref<SceneObject> object) { return object ? object->GetComponent<UIPortrait>() : nullptr; }

constexpr Color narratorColor{1, 0.5f, 1, 1};
constexpr float FadeSeconds = 0.6f;
constexpr float PortraitShadowAlpha = 0.7f;
/// Where the speaker stands across the screen.
constexpr float PortraitAnchor = 0.58f;

// In UTF-8 the bytes after a letter's first have the top bits 10: 0x82 & 0xc0 is 0x80, while 'A',
// 0x41, gives 0x40.
bool ContinuesLetter(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; }

}  // namespace

// Adds one letter and returns all that is shown so far, with a colour closed at the end so that
// the markup is whole at each step. It must not be called once `i` is past the text's end, because
// `substr` would throw; `Talk` asks `IsDone` before each call.
const std::string& UITalkBox::Typing::Step() {
    const auto rest = [this] { return std::string_view(text).substr(i); };
    // Takes off the closing tag that the last step lent, so that the next letter lands inside the
    // colour.
    if (colored) shown = AnyStatic::RemoveLast(shown, colorEnd);
    if (rest().starts_with(colorEnd)) {
        colored = false;
        shown += colorEnd;
        i += colorEnd.size();
    }
    if (rest().starts_with(colorStart)) {
        colored = true;
        // Copies the tag up to its '>', which the letter step below then adds, followed by a lent
        // closing tag. The step that opens a colour therefore shows no new letter. A tag without
        // '>' runs to the end of the text.
        const size_t close = std::min(text.find('>', i), text.size());
        shown.append(text, i, close - i);
        i = close;
    }
    if (i < text.size()) {
        size_t letter = 1;
        while (i + letter < text.size() && ContinuesLetter(text[i + letter])) ++letter;
        shown.append(text, i, letter);
        // For a letter of three bytes `i` moves by 2 here and by 1 at the end, so it lands on the
        // next letter's first byte.
        i += letter - 1;
        if (colored) shown += colorEnd;
    }
    ++i;
    return shown;
}

void UITalkBox::Describe(Type<UITalkBox>& type) {
    type.Field("txtName", &UITalkBox::txtName)
        .Field("txtTalk", &UITalkBox::txtTalk)
        .Field("frameTop", &UITalkBox::frameTop)
        .Field("btnNext", &UITalkBox::btnNext)
        .Field("btnButtons", &UITalkBox::btnButtons)
        .Field("twArrow", &UITalkBox::twArrow)
        .Field("uiPortrait", &UITalkBox::uiPortrait);
}

// The page's creation comes after its children's, and hands the box its owner in `Init`; whichever comes with an
// owner and finds no portrait makes one.
void UITalkBox::OnCreate() {
    if (!uiPortrait && ownerPage) InitPortrait(PortraitOn(AnyStatic::AddPortrait(ownerPage)));
    useBlurBox = static_cast<bool>(Owner()->GetComponentInChildren<ImageCaptured>(/*includeInactive*/ true));
}

void UITalkBox::OnDispose() {
    // The portrait is an object of its own, so it is destroyed here along with the box.
    if (uiPortrait) Destroy(uiPortrait->Owner());
}

void UITalkBox::Init(Ref<Page> ownerTo, VFuncNext funcNext) {
    Init(ownerTo);
    _funcNext = std::move(funcNext);
}

void UITalkBox::Init(Ref<Page> ownerTo) {
    UITalkAction::Init(ownerTo);
    if (!uiPortrait && ownerPage) InitPortrait(PortraitOn(AnyStatic::AddPortrait(ownerPage)));
    tweenShow = GetComponent<UITweenGroup>();
    Owner()->SetActive(false);
    InitButtons();
    txtTalk->SetText("");
    if (twArrow) twArrow->Owner()->SetActive(false);
}

Ref<UIPortrait> UITalkBox::InitPortrait(Ref<UIPortrait> newPortrait) {
    uiPortrait = newPortrait;
    // The box works on without a portrait; the other methods test for it before they use it.
    if (!uiPortrait) return uiPortrait;
    const Ref<RectTransform> rect = uiPortrait->GetRect();
    // Anchors and pivot both lie at the bottom middle, so the zero position stands the portrait on
    // the parent's lower edge.
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition(Vector2::Zero);
    uiPortrait->SetHeight(PORTRAIT_HEIGHT);
    uiPortrait->SetAnchor(PortraitAnchor);
    uiPortrait->SetOwner(ownerPage);
    return uiPortrait;
}

void UITalkBox::InitButtons() {
    for (const Ref<Button> button : btnButtons) {
        if (!button) continue;
        button->onClick.RemoveAll();
        button->Owner()->SetActive(false);
    }
}

void UITalkBox::TouchNextTalk(bool repeat) {
    if (_funcNext) _funcNext(repeat);
}

void UITalkBox::UpdateFocus() {
    if (uiPortrait) uiPortrait->UpdateFocus();
}

Routine UITalkBox::SetActive(bool activate) {
    if (Owner()->ActiveSelf() == activate) co_return;
    InitButtons();
    // The -1 names no speaker, so `ActiveTalkBox` leaves the one already set.
    co_await (activate ? ActiveTalkBox(-1) : DeactiveTalkBox());
}

// A closed box opens fully before the portrait slides in; an open one only slides, and only for a
// known speaker. `SlideIn` sets the speaker again, which costs nothing because `_SetNpc` returns
// at once for the same id.
Routine UITalkBox::SetActiveSlideInNpc(bool activate, int16_t sNpcID) {
    if (Owner()->ActiveSelf() != activate) InitButtons();
    if (!activate) {
        co_await DeactiveTalkBox();
    } else if (!Owner()->ActiveSelf()) {
        co_await ActiveTalkBox(sNpcID);
        co_await SlideIn(sNpcID);
    } else if (_SetNpc(sNpcID)) {
        co_await SlideIn(sNpcID);
    }
}

Routine UITalkBox::SlideIn(int16_t sNpcID) {
    // Without a speaker nothing slides, and the text on show is left alone.
    if (!_SetNpc(sNpcID)) co_return;
    ClearTalk();
    if (uiPortrait) co_await WithLiveBlur(uiPortrait->SlideIn(NpcIcon(), PORTRAIT_HEIGHT));
}

Routine UITalkBox::SlideOut() {
    ClearTalk();
    if (uiPortrait) co_await WithLiveBlur(uiPortrait->SlideOut());
}

Routine UITalkBox::WithLiveBlur(Routine slide) {
    const Ref<UIBackdropBlur> blur = useBlurBox ? UICamera::GetUIBackdropBlur() : nullptr;
    // The call's result is kept as the setting to put back, so a capture that was already
    // redrawing stays so after the slide.
    const bool before = blur && blur->SetRedrawCapture(true);
    co_await slide;
    if (blur) blur->SetRedrawCapture(before);
}

Routine UITalkBox::ChangeLook(int16_t sNpcID) {
    // `_SetNpc` stands first so that name and colours change even where there is no portrait.
    if (_SetNpc(sNpcID) && uiPortrait) co_await uiPortrait->ChangeLook(NpcIcon());
}

Routine UITalkBox::Talk(ETalkAction eAction, std::string talk) {
    ClearTalk();
    InitButtons();  // the last question's answers go as the next line comes
    Typing typing(TalkParser::TalkParse(talk));
    // True while the line is being typed. Clearing it while the loop waits for a frame ends the
    // typing early.
    waitTalking = true;
    // The time a letter is due moves on by exactly one gap, so that after a long frame the box catches up.
    for (double due = Time::RealExact(); !typing.IsDone(); due += TYPING_GAP) {
        txtTalk->SetText(typing.Step());
        while (Time::RealExact() < due) co_await NextFrame();
        // Tested after the wait, the only place where the loop gives way to other code; a cleared
        // flag puts the whole line up at once.
        if (!waitTalking) {
            txtTalk->SetText(typing.Text());
            break;
        }
    }
    waitTalking = false;
    // These two actions need an answer, so they get the choice buttons in place of the next button
    // and its arrow.
    if (eAction == ETalkAction::TalkQuestion || eAction == ETalkAction::AffinityRace) {
        co_await OfferChoices(eAction);
    } else {
        if (btnNext) {
            btnNext->onClick.RemoveAll();  // one listener, however many lines came before
            btnNext->onClick.Add(this, [this] { TouchNextTalk(false); });
        }
        if (twArrow) {
            twArrow->Owner()->SetActive(true);
            twArrow->SetEnabled(true);
            twArrow->StartTween(TWTag::TagB);
        }
    }
}

/// Each question puts up its own listeners, so that an answer is given once.
Routine UITalkBox::OfferChoices(ETalkAction eAction) {
    // Otherwise a touch on the next button would pass over the question.
    if (btnNext) btnNext->onClick.RemoveAll();
    for (const Ref<Button> button : btnButtons) {
        if (!button) continue;
        button->onClick.RemoveAll();
        button->Owner()->SetActive(true);
        UITweenAlpha::Start(button->Owner(), 0, 1, TWParam::New(FadeSeconds));
    }
    // Waiting for this fade holds back the listeners below, so a tap on a button that is still
    // appearing gives no answer.
    if (btnButtons[NO]) co_await AnyStatic::FadeIn(btnButtons[NO]->Owner(), FadeSeconds);
    if (!btnButtons[YES] || !btnButtons[NO]) co_return;
    // For a question, yes goes on with repeat false and no with repeat true; for the race, the
    // answer goes to the talk player's page instead.
    if (eAction == ETalkAction::TalkQuestion) {
        btnButtons[YES]->onClick.Add(this, [this] { TouchNextTalk(false); });
        btnButtons[NO]->onClick.Add(this, [this] { TouchNextTalk(true); });
    } else {
        btnButtons[YES]->onClick.Add(this, [] { PageTalkPlayer::TouchStoryMission(true); });
        btnButtons[NO]->onClick.Add(this, [] { PageTalkPlayer::TouchStoryMission(false); });
    }
}

Routine UITalkBox::ActiveTalkBox(int16_t sNpcID) {
    ClearTalk();  // nor does the last line's arrow show before this one is typed
    txtTalk->SetColor(Color::White);
    // The box stays hidden while a waiting page is up.
    co_await Until([] { return !Page::Obj<PageWaiting>(); });
    Owner()->SetActive(true);
    if (uiPortrait) {
        uiPortrait->Owner()->SetActive(true);
        // Just below the page, wherever the page has come to lie since the portrait was made.
        const Ref<Canvas> canvas = uiPortrait->GetComponent<Canvas>(), page = ownerPage ? ownerPage->canvas : nullptr;
        if (canvas && page) canvas->SetSortingOrder(page->SortingOrder() - 1);
        // Started, not awaited, so that portrait, shadow and box appear together.
        SaftRoutine(AnyStatic::FadeIn(uiPortrait->Owner(), FadeSeconds, 1));
        if (uiPortrait->shadow) {
            uiPortrait->shadow->SetActive(true);
            SaftRoutine(AnyStatic::FadeIn(uiPortrait->shadow, FadeSeconds, PortraitShadowAlpha));
        }
    }
    // Only ids above 0 are looked up; others keep the last speaker.
    if (sNpcID > 0 && !_SetNpc(sNpcID)) co_return;
    TutoHandle::Input::Enable(false);
    co_await Show();
    // Set only after `Show` has ended, so this routine does not turn touches on during the
    // opening.
    SetRaycaster(true);
}

Routine UITalkBox::DeactiveTalkBox() {
    if (uiPortrait) {
        if (uiPortrait->shadow) SaftRoutine(AnyStatic::FadeOut(uiPortrait->shadow, FadeSeconds));
        // Both fades run on the page where there is one, so hiding the box does not stop them.
        SaftRoutine(AnyStatic::FadeOut(uiPortrait->Owner(), FadeSeconds));
    }
    co_await Hide();
    // The objects go off when `Hide` ends, not before, or its tween would not be seen. The fades
    // are not waited for.
    if (uiPortrait) uiPortrait->Owner()->SetActive(false);
    Owner()->SetActive(false);
}

// One tween group serves both ways, played backwards when `reverse` is set. Without a group it
// ends at once, so callers need no test.
Routine UITalkBox::PlayShowTween(bool reverse) {
    if (!tweenShow) co_return;
    tweenShow->SetReverse(reverse);
    tweenShow->StartTween(TWTag::TagA);
    co_await Until([this] { return !tweenShow->IsTweening(); });
}

// Returns whether the id has a speaker. An unknown id is not simply refused: it turns the box over
// to the narrator, with the name frame hidden, the top frame shown, the portrait darkened and the
// text in the narrator's colour, and then returns false.
bool UITalkBox::_SetNpc(int16_t sNpcID) {
    // The same speaker again skips the whole update, text colour included.
    if (m_infoNpc && m_infoNpc->m_sID == sNpcID) return true;
    const Tolvenmark::VDictNpcInfo* npc = Data::Npcs().GetNpc(sNpcID);
    m_infoNpc = npc;
    txtName->parentFrame->Owner()->SetActive(npc);
    if (frameTop) frameTop->Owner()->SetActive(!npc);
    if (uiPortrait) uiPortrait->SetDusk(!npc);
    txtTalk->SetColor(npc ? Color::White : narratorColor);
    if (!npc) return false;
    txtName->SetText(npc->m_strName.Text());
    txtName->Fit();
    return true;
}

std::string UITalkBox::NpcIcon() const { return m_infoNpc ? m_infoNpc->m_strIcon : ""; }

// Empties the text and hides the arrow, which `Talk` shows again once a line without choices is
// typed.
void UITalkBox::ClearTalk() {
    txtTalk->SetText("");
    if (twArrow) twArrow->Owner()->SetActive(false);
}
