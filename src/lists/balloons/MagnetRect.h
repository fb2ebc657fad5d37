#pragma once

#include <any>

#include "engine/scene/Component.h"

class CanvasScaler;
class Text;
class UITween;

/// A board with an arrow that attaches itself to a widget, on whichever side has room. It closes by a timer, by a
/// touch elsewhere, when the widget moves, or when the widget's page loses the focus.
class MagnetRect : public Component {
public:
    static constexpr float GAP = 20;
    static constexpr float TARGET_SIZE_RATE = 1.5f;
    static constexpr float DIST_DRAG = 0.005f;

    struct MagnetPos {
        Vector2 BoardPos, ContentPos, Pivot;
        Vector3 ArrowAngle;
    };

    /// What placing depends on, in canvas units; `anchor` is the target's centre in shares of the screen.
    struct Layout {
        Vector2 screen, anchor, target, content, arrow;
    };
    enum class Side { Above, Below, Left, Right, None };

    static void Describe(Type<MagnetRect>& type);
    static Side ChooseSide(const Layout& layout);
    static MagnetPos PlaceOn(Side side, const Layout& layout);
    static float GetTextStringLength(std::string_view str, Ref<Text> text);

    /// Closes instead when it already shows on that target.
    void SetTarget(Ref<SceneObject> target, const std::any& info);
    /// Shrinks away.
    void MagentHide();
    virtual void Hide();

protected:
    void OnCreate() override;
    virtual void UpdateSizeWithInfo(const std::any& info) = 0;
    virtual void RemainTimerUpdate(float /*sec*/) {}
    void StartTimer(float seconds);

    Ref<SceneObject> objTarget;
    Ref<SceneObject> magnetContent;
    Ref<RectTransform> rtContent;
    bool checkInput = true;

private:
    void MagnetShow();
    void SetPosition(Ref<SceneObject> target);
    Routine WatchFocus(Ref<SceneObject> target);
    Routine WatchTouches();
    Routine RemainTimer();

    Ref<RectTransform> rtArrow;
    Ref<SceneObject> magnetBoard;
    Ref<RectTransform> rtMagnetBoard;
    Ref<CanvasScaler> scaler;
    Vector2 targetAnchor;
    bool trace = false;
    Ref<UITween> tween;
    float remainSec = 1;
};
