#include "story/UITalkBox.h"

#include "data/Data.h"
#include "data/DictNpc.h"
#include "engine/scene/Reflection.h"
#include "race/TutoHandle.h"
#include "story/TalkParser.h"
#include "story/UIPortrait.h"
#include "ui/PageWaiting.h"
#include "ui/tween/UITween.h"
#include "ui/widgets/TextFit.h"

REGISTER_COMPONENT(UITalkBox, UITalkAction);

namespace {

constexpr std::string_view colorStart = "<color=";
constexpr std::string_view colorEnd = "</color>";
constexpr Color narratorColor{1, 0.5f, 1, 1};

/// Uncovers a text letter by letter. Colour tags come whole, and what is shown is always closed.
class Typewriter {
public:
    explicit Typewriter(std::string text) : text(std::move(text)) {}

    bool IsDone() const { return shown == text.size(); }

    std::string Next() {
        while (PassTag()) {
        }
        if (!IsDone()) ++shown;
        while (!IsDone() && ContinuesLetter(text[shown])) ++shown;
        return text.substr(0, shown).append(colored ? colorEnd : "");
    }

private:
    static bool ContinuesLetter(char byte) { return (byte & 0xc0) == 0x80; }

    bool PassTag() {
        const std::string_view rest = std::string_view(text).substr(shown);
        const size_t close = rest.find('>');
        if (close == rest.npos || !(rest.starts_with(colorStart) || rest.starts_with(colorEnd))) return false;
        colored = rest.starts_with(colorStart);
        shown += close + 1;
        return true;
    }

    std::string text;
    size_t shown = 0;
    bool colored = false;
};

}  // namespace

void UITalkBox::Describe(Type<UITalkBox>& type) {
    type.Field("txtName", &UITalkBox::txtName)
        .Field("txtTalk", &UITalkBox::txtTalk)
        .Field("twArrow", &UITalkBox::twArrow);
}

void UITalkBox::Init(Ref<Page> ownerTo) {
    UITalkAction::Init(ownerTo);
    tweenShow = GetComponent<UITweenGroup>();
    Owner()->SetActive(false);
    ClearTalk();
}

void UITalkBox::InitPortrait(Ref<UIPortrait> newPortrait) {
    uiPortrait = newPortrait;
    Unbuilt("UITalkBox::InitPortrait");
}

void UITalkBox::UpdateFocus() {
    if (uiPortrait) Unbuilt("UIPortrait::UpdateFocus");
}

Routine UITalkBox::SetActive(bool activate) {
    if (Owner()->ActiveSelf() == activate) co_return;
    co_await (activate ? ActiveTalkBox(-1) : DeactiveTalkBox());
}

Routine UITalkBox::SetActiveSlideInNpc(bool activate, int16_t sNpcID) {
    if (!activate) {
        co_await DeactiveTalkBox();
        co_return;
    }
    if (!Owner()->ActiveSelf()) co_await ActiveTalkBox(sNpcID);
    co_await SlideIn(sNpcID);
}

Routine UITalkBox::SlideIn(int16_t sNpcID) {
    if (!_SetNpc(sNpcID)) co_return;
    ClearTalk();
    if (uiPortrait) Unbuilt("UIPortrait::SlideIn");
}

Routine UITalkBox::SlideOut() {
    ClearTalk();
    if (uiPortrait) Unbuilt("UIPortrait::SlideOut");
    co_return;
}

Routine UITalkBox::Talk(ETalkAction eAction, std::string talk) {
    ClearTalk();
    Typewriter typewriter(TalkParser::TalkParse(talk));
    for (double due = Time::RealExact(); !typewriter.IsDone(); due += TYPING_GAP) {
        txtTalk->SetText(typewriter.Next());
        while (Time::RealExact() < due) co_await NextFrame();
    }
    if (eAction == ETalkAction::TalkQuestion || eAction == ETalkAction::AffinityRace) {
        Unbuilt("UITalkBox::Talk, with a question");
    } else if (twArrow) {
        twArrow->StartTween(TWTag::TagB);
    }
}

Routine UITalkBox::ActiveTalkBox(int16_t sNpcID) {
    txtTalk->SetText("");
    txtTalk->SetColor(Color::White);
    co_await Until([] { return !Page::Obj<PageWaiting>(); });
    Owner()->SetActive(true);
    if (sNpcID > 0 && !_SetNpc(sNpcID)) co_return;
    TutoHandle::Input::Enable(false);
    co_await PlayShowTween(/*reverse*/ false);
    if (ownerPage) SetRaycaster(true);
}

Routine UITalkBox::DeactiveTalkBox() {
    co_await PlayShowTween(/*reverse*/ true);
    Owner()->SetActive(false);
}

Routine UITalkBox::PlayShowTween(bool reverse) {
    tweenShow->SetReverse(reverse);
    tweenShow->StartTween(TWTag::TagA);
    co_await Until([this] { return !tweenShow->IsTweening(); });
}

bool UITalkBox::_SetNpc(int16_t sNpcID) {
    const Tolvenmark::VDictNpcInfo* npc = Data::Npcs().GetNpc(sNpcID);
    if (npc && npc == m_infoNpc) return true;
    m_infoNpc = npc;
    txtName->parentFrame->Owner()->SetActive(npc);
    txtTalk->SetColor(npc ? Color::White : narratorColor);
    if (!npc) return false;
    txtName->SetText(npc->m_strName.Text());
    txtName->Fit();
    return true;
}

void UITalkBox::ClearTalk() {
    txtTalk->SetText("");
    if (twArrow) twArrow->Owner()->SetActive(false);
}
