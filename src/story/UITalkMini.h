#pragma once

#include "story/UITalkAction.h"

class CanvasGroup;
class Text;
namespace Tolvenmark {
struct VDictNpcInfo;
struct VDictTalkInfo;
}  // namespace Tolvenmark

/// A small speech bubble with a character's icon, pinned to a control or a car. It is inactive while it has nothing to
/// say, so its routines run on whoever owns it.
class UITalkMini : public UITalkAction {
public:
    static constexpr float TIME_FADE = 0.25f;

    /// What to say, and where. A text for a target is "Tag,words"; the words may hold "[Trace]", "[DelGuide]",
    /// "[Dur:3]" and "[dy:20]".
    class Param : public TargetParameter {
    public:
        struct Option {
            static constexpr int Trace = 1, DelGuide = 2, CarObj = 4;
            void Set(int bit) { m_opt |= bit; }
            void Parse(std::string& text, std::string_view tag, int bit);
            int m_opt = 0;
        };

        explicit Param(const Tolvenmark::VDictTalkInfo& line);
        /// The speaker is given in the text, as "[npc:7]".
        explicit Param(std::string text);
        /// A balloon that stays where it is.
        Param(int16_t sNpcID, std::string_view talk) { SetTalk(sNpcID, talk); }

        Ref<SceneObject> target() const { return m_target; }
        int npcID() const;
        std::string npcIcon() const;
        const std::string& talk() const { return m_strTalk; }
        bool isTrace() const { return m_option.m_opt & (Option::Trace | Option::CarObj); }
        bool isCar() const { return m_option.m_opt & Option::CarObj; }
        bool isDelGuide() const { return m_option.m_opt & Option::DelGuide; }
        float durTime() const { return m_fDurTime; }
        float dy() const { return m_dy; }
        bool isLive() const { return m_bLiveRace; }

    private:
        void Init(ETalkAction eAction, int16_t sNpcID, const std::string& strParam);
        void SetTalk(int16_t sNpcID, std::string_view talk);

        Ref<SceneObject> m_target;
        Option m_option;
        const Tolvenmark::VDictNpcInfo* m_infoNpc = nullptr;
        std::string m_strTalk;
        float m_fDurTime = 0;  ///< 0 or less: it stays until it is closed.
        float m_dy = 0;
        bool m_bLiveRace = false;
    };

    static void Describe(Type<UITalkMini>& type);

    /// Ends when the balloon has faded in or, given a duration, when it has closed again.
    Routine Talk(Param param);
    Routine SetActiveFalse(float delay);

private:
    void OnCreate() override;
    void LateTick() override;
    Routine CloseTheLastOne();
    void Place(const Param& param);

    Ref<CanvasGroup> cg;
    Ref<RectTransform> miniBox, arrow;
    Ref<RawImage> miniPortrait;
    Ref<Text> desc;
    float oriArrowPosY = 0;
    std::optional<Param> traceParam;
    bool onActiveFalse = false;
};
