#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "story/UITalkAction.h"

using Tolvenmark::CurtainWaitType;

class Button;
class CanvasGroup;
class EventTrigger;
class PageCloser;
class Raycaster;
class ScrollArea;
class Shadow;
class Toggle;
class UIButton;
class UIDelayAction;
class UITween;

/// The finger that points at the spotlight's target, from the side of the screen's centre.
class UICurtainFinger : public Component {
public:
    static constexpr float angleLU = 45, angleRU = -45, angleLD = 135, angleRD = -135;  ///< degrees
    static constexpr Vector2 shadowLU{-4, -4}, shadowRU{4, -4}, shadowLD{-4, 4}, shadowRD{4, 4};

    static void Describe(Type<UICurtainFinger>& type);

    /// `viewPort` in shares of the screen.
    void Set(Vector2 viewPort);

    Ref<RawImage> finger;
    Ref<Shadow> fingerShadow;
    Ref<UITween> tweener;
};

/// Darkens the screen but for a hole around one target, a control or a car, points at it, lets only it be touched,
/// and waits for what the tutorial asks of the player. Its zooms move on only while the owner page calls
/// `UpdateFocus`, which it does while the curtain is active.
class UICurtain : public UITalkAction {
public:
    static constexpr float TIME_ZOOM = 0.25f;  ///< real seconds
    static constexpr float WAIT_A_SEC = 1.4f;

    class Param : public TargetParameter {
    public:
        explicit Param(const Tolvenmark::VCurtainParam& line);

        const std::string& tarName() const { return m_tarName; }
        Ref<SceneObject> tar() const { return m_target; }
        CurtainWaitType waitType() const { return m_waitType; }
        bool waitClick() const {
            return m_waitType != CurtainWaitType::None && m_waitType != CurtainWaitType::WaitASec;
        }

    private:
        std::string m_tarName;
        Ref<SceneObject> m_target;
        CurtainWaitType m_waitType;
    };

    /// Lets only the target's canvas, the curtain's page and pages of high priority take touches, and inside the
    /// target's canvas only the excepted controls. Remembers each flag it changed and puts exactly those back.
    class CurtainBlocker {
    public:
        void BackupAndBlock(Ref<Raycaster> curtainRaycaster, const std::vector<Ref<SceneObject>>& excepts);
        void RollBack();

    private:
        template <class T>
        using Flags = std::vector<std::pair<Ref<T>, bool>>;
        template <class T>
        static void BackupEnable(Ref<SceneObject> parent, Flags<T>& list, const std::vector<Ref<SceneObject>>& excepts);
        template <class T>
        static void RollbackEnable(Flags<T>& list);

        Ref<Raycaster> targetRaycaster;
        Flags<Raycaster> listRaycasterEnable;
        Flags<Button> buttonEnable;
        Flags<UIButton> uiButtonEnable;
        Flags<ScrollArea> scrollRectEnable;
        Flags<EventTrigger> eventTriggerEnable;
        Flags<Toggle> toggleEnable;
        Flags<PageCloser> pageCloserEnable;
        Flags<UIDelayAction> uiDelayActionEnable;
    };

    /// The zoom's rate, from 0 (wide open, clear) to 1 (snug, dark), on real time.
    class CurtainAnimator {
    public:
        NESTED_ENUM(AniState, uint8_t, None, ZoomIn, ZoomOut);

        void Init() {
            _rateTo = -1;
            _timer = 0;
            _state = AniState::None;
        }
        Routine Start(bool zoomIn);
        /// Moves on by a frame and gives the rate to draw at.
        float Advance(float unscaledSeconds);
        void CheckFinish();
        bool onAnim() const { return _state != AniState::None; }
        bool onZoomOut() const { return _state == AniState::ZoomOut; }
        float curRate() const { return _rateTo; }

    private:
        float _rateTo = -1;
        float _timer = 0;
        AniState _state = AniState::None;
    };

    static void Describe(Type<UICurtain>& type);

    Routine ZoomIn(Param param);
    Routine ZoomOut();
    Routine GetWaitFunc(CurtainWaitType type);
    void UpdateFocus();
    void LateTick() override;

    Ref<SceneObject> target() const { return m_target ? m_target->object() : nullptr; }
    bool IsOpen() const { return stayZoomOn; }

    /// Places the four dark rectangles and the hole's frame for the target at a rate.
    void Draw(float rate);
    void KeepFrameOnScreen(Vector2 view, Vector2 center, Vector2 half);

private:
    void OnCreate() override;
    void OnDispose() override;
    Routine FocusAnim(bool onZoomIn);
    Routine WaitButtonClick(bool enableChild);
    Routine WaitTouchHandle();
    Routine WaitBoostHandle();
    Routine MoveToGuildeHandle();
    void RemoveClickListeners();
    void Close();

    bool stayZoomOn = false;
    Ref<CanvasGroup> cgCurtain;
    Ref<RectTransform> rtLeft, rtRight, rtTop, rtBottom, rtCenter;
    Ref<Image> imgCircle;
    Ref<UICurtainFinger> uiFinger;
    std::optional<CurtainTarget> m_target;
    CurtainBlocker curtainBlc;
    CurtainAnimator curtainAni;
    TouchState m_touchState;
    /// The buttons that a click wait listens to, so that the wait's end takes its listeners off them again.
    std::vector<std::pair<Ref<Button>, Subscription>> clickListeners;
};
