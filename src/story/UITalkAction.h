#pragma once

#include <optional>

#include "data/TalkEnums.h"
#include "engine/canvas/Image.h"

class Page;
using Tolvenmark::ETalkAction;

/// A piece of the talk player's page: the talk box, the spotlight or the mini balloon.
class UITalkAction : public Component {
public:
    class TargetParameter {
    public:
        /// The tagged object that a talk line acts on, or for the element actions one of its children.
        static Ref<SceneObject> GetTarget(ETalkAction eAction, const std::string& strTag);
    };

    /// Lets a routine wait for one touch. A touch while nothing waits is lost.
    class TouchState {
    public:
        enum class ETouchState { Ready, Wait, Touched };
        Routine Wait();
        void Touched();

    private:
        ETouchState m_touchState = ETouchState::Ready;
    };

    /// Where on the screen a spotlight's target is, and how large its hole.
    class CurtainTarget {
    public:
        /// `frame` is the rectangle that the curtain lays its hole out in; without one, the screen's shares and the
        /// target's own units stand in.
        CurtainTarget(Ref<SceneObject> objTarget, bool waitClick, Ref<RectTransform> frame = {});
        /// Nothing for an object that is absent or hidden.
        static std::optional<CurtainTarget> GetCurtainTarget(Ref<SceneObject> object, bool waitClick,
                                                             Ref<RectTransform> frame = {});

        Ref<SceneObject> object() const { return m_tarObject; }
        Ref<RectTransform> rt() const { return m_tarObject->GetRect(); }
        Vector3 view() const { return m_view; }
        Vector2 center() const { return m_center; }
        ImageType imgCircleType() const;

        void UpdateView();
        /// From far larger than the screen at 0 to snug at 1.
        Vector2 GetCurSize(float rate) const { return m_size + Vector2::Lerp(m_deltaStart, m_delta, rate); }

    private:
        void Measure();

        Ref<SceneObject> m_tarObject;
        Ref<RectTransform> m_frame;
        Vector3 m_view;
        Vector2 m_center, m_size, m_delta;
        Vector2 m_deltaStart{1000, 1600};
        bool m_isCar = false;
    };

    /// The room a control's hole leaves on each side of it, in the curtain's units: enough for the frame's line, too
    /// little to show any of a neighbour.
    static constexpr float HolePad = 6;

    virtual void Init(Ref<Page> ownerTo) { ownerPage = ownerTo; }
    /// Runs on the page, where there is one, so that it outlives this piece being hidden.
    RoutineHandle SaftRoutine(Routine routine);
    Ref<Component> GetRaycaster() const;
    void SetRaycaster(bool enable);

protected:
    /// A canvas object's pivot, in shares of the screen.
    static Vector2 ScreenShareOf(Ref<SceneObject> widget);

    Ref<Page> ownerPage;
};
