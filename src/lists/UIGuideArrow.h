#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

class Image;

namespace Tolvenmark {
struct VDictTalkInfo;
}

/// A chain of small arrows that flows from one place of the screen to another, and follows both as they move.
/// The static operations keep track of the newest one.
class UIGuideArrow : public Component {
public:
    static void Describe(Type<UIGuideArrow>& type);

    /// The two ends must have one parent.
    static void SetGuideArrow(Ref<SceneObject> trFrom, Ref<SceneObject> trTo, Ref<SceneObject> arrowTemplate);
    /// A `GuideArrow` line with the number 1 and the text "tag,x,y,z" shows an arrow; any other number removes it.
    static void SetGuideArrow(const Tolvenmark::VDictTalkInfo& infoTalk, Ref<SceneObject> arrowTemplate);
    static void RemoveGuideArrow();

    void SetFromTo(Ref<SceneObject> trFrom, Ref<SceneObject> trTo);
    void SetFromTo(Ref<SceneObject> trFrom, Vector3 vecTo);

private:
    static Ref<UIGuideArrow> _CreateGuideArrow(Ref<SceneObject> arrowTemplate);

    void LateTick() override;
    void HangUnder(Ref<SceneObject> parent, float pivotX);
    Ref<Image> InstatiateArrowElt(size_t i);
    void Flow(size_t i);

    static inline Ref<SceneObject> m_rtArrow, m_trDummy;

    Ref<SceneObject> objArrowElt;
    Ref<SceneObject> _trFrom, _trTo;
    std::vector<Ref<Image>> arrowElts;
};
