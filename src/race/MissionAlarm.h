#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

class CanvasGroup;
class Graphic;
class Text;

/// A banner that widens, says its message for three seconds, and fades. Each is a copy of a template.
class MissionAlarm : public Component {
public:
    enum class Style { Notice, Achieve, Success, Failure };

    static void Describe(Type<MissionAlarm>& type);
    void Show(Style style, const std::string& message);

    static inline bool exist = false;

private:
    void OnCreate() override;
    void OnDispose() override { exist = false; }
    void SetParticle(Ref<SceneObject> particle);
    void Pose(float seconds, Ref<Graphic> title, Color color);
    Routine _Show(Ref<Graphic> title, Color color);

    Ref<RectTransform> rtBoard;
    Ref<CanvasGroup> cgBoard;
    Ref<Text> msg;
    Ref<Graphic> board, leftGlow, rightGlow;
    /// One for each style but `Notice`.
    std::vector<Ref<SceneObject>> titles;
    std::vector<Ref<Graphic>> titleImages;
    Ref<SceneObject> effect, particleYellow, particleRed;
};
