#pragma once

#include "story/UITalkAction.h"

class Text;
class TextFit;
class UIPortrait;
class UITween;
namespace Tolvenmark {
struct VDictNpcInfo;
}

/// The box at the foot of the screen in which a character speaks, one letter after another.
/// It is inactive between talks, so its routines run on whoever owns it; each ends when its change can be seen.
class UITalkBox : public UITalkAction {
public:
    static constexpr float TYPING_GAP = 0.02f;  ///< Real seconds a letter.

    static void Describe(Type<UITalkBox>& type);

    void Init(Ref<Page> ownerTo) override;
    void InitPortrait(Ref<UIPortrait> newPortrait);
    void UpdateFocus();

    Routine SetActive(bool activate);
    Routine SetActiveSlideInNpc(bool activate, int16_t sNpcID);
    Routine SlideIn(int16_t sNpcID);
    Routine SlideOut();
    Routine Talk(ETalkAction eAction, std::string talk);

private:
    Routine ActiveTalkBox(int16_t sNpcID);
    Routine DeactiveTalkBox();
    Routine PlayShowTween(bool reverse);
    bool _SetNpc(int16_t sNpcID);
    void ClearTalk();

    Ref<UITween> tweenShow;
    Ref<TextFit> txtName;
    Ref<Text> txtTalk;
    Ref<UITween> twArrow;
    Ref<UIPortrait> uiPortrait;
    const Tolvenmark::VDictNpcInfo* m_infoNpc = nullptr;
};
