#pragma once

#include <array>
#include <functional>

#include "story/UITalkAction.h"

class Button;
class Image;
class Text;
class TextFit;
class UIPortrait;
class UITween;
namespace Tolvenmark {
struct VDictNpcInfo;
}

/// The box at the foot of the screen in which a character speaks, one letter after another, with the character's
/// portrait standing above it. It is inactive between talks, so its routines run on whoever owns it; each ends when
/// its change can be seen. Its answers go to the next-callback that the owner installs.
class UITalkBox : public UITalkAction {
public:
    using VFuncNext = std::function<void(bool repeat)>;

    static constexpr float TYPING_GAP = 0.02f;  ///< Real seconds a letter.
    static constexpr float PORTRAIT_HEIGHT = 976.80005f;
    static constexpr size_t YES = 0, NO = 1;
    static constexpr std::string_view colorStart = "<color=", colorEnd = "</color>";

    /// Uncovers a text a letter a step. An opening colour tag takes a step of its own and shows nothing new; a closing
    /// one goes with the letter after it. What is shown is always closed.
    class Typing {
    public:
        explicit Typing(std::string text) : text(std::move(text)) {}
        bool IsDone() const { return i >= text.size(); }
        const std::string& Step();
        const std::string& Text() const { return text; }

    private:
        std::string text, shown;
        size_t i = 0;
        bool colored = false;
    };

    static void Describe(Type<UITalkBox>& type);

    void Init(Ref<Page> ownerTo, VFuncNext funcNext);
    void Init(Ref<Page> ownerTo) override;
    Ref<UIPortrait> InitPortrait(Ref<UIPortrait> newPortrait);
    void TouchNextTalk(bool repeat);
    void UpdateFocus();
    /// Ends the typing at once: the whole text shows at its next step.
    void TalkImmediate() { waitTalking = false; }
    bool IsTalking() const { return waitTalking; }

    Routine SetActive(bool activate);
    Routine SetActiveSlideInNpc(bool activate, int16_t sNpcID);
    Routine SlideIn(int16_t sNpcID);
    Routine SlideOut();
    Routine ChangeLook(int16_t sNpcID);
    Routine Talk(ETalkAction eAction, std::string talk);

protected:
    void OnCreate() override;
    void OnDispose() override;

private:
    Routine ActiveTalkBox(int16_t sNpcID);
    Routine DeactiveTalkBox();
    Routine Show() { return PlayShowTween(/*reverse*/ false); }
    Routine Hide() { return PlayShowTween(/*reverse*/ true); }
    Routine PlayShowTween(bool reverse);
    /// With the background blur drawn afresh each frame, where the box has one, so that it blurs the moving face.
    Routine WithLiveBlur(Routine slide);
    Routine OfferChoices(ETalkAction eAction);
    bool _SetNpc(int16_t sNpcID);
    void ClearTalk();
    void InitButtons();
    std::string NpcIcon() const;

    VFuncNext _funcNext;
    Ref<UITween> tweenShow;
    Ref<TextFit> txtName;
    Ref<Text> txtTalk;
    Ref<Image> frameTop;
    Ref<Button> btnNext;
    std::array<Ref<Button>, 2> btnButtons;
    Ref<UITween> twArrow;
    Ref<UIPortrait> uiPortrait;
    bool useBlurBox = false;
    const Tolvenmark::VDictNpcInfo* m_infoNpc = nullptr;
    bool waitTalking = false;
};
