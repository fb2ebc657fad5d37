#pragma once

#include "engine/scene/Component.h"

/// Remembers where the last touch went down, and on which control. It outlives scenes, and rests during races.
class ScreenTouchChecker : public Component {
public:
    static void Init(bool isRace);
    static Vector2 LastPos() { return obj ? obj->lastPos : Vector2(); }
    static Ref<SceneObject> LastObj() { return obj ? obj->lastObj : nullptr; }

private:
    void Tick() override;

    static inline Ref<ScreenTouchChecker> obj;
    Vector2 lastPos;
    Ref<SceneObject> lastObj;
};
