#pragma once

#include "support/RenderTest.h"

/// A drawn test with an event system, on a screen of 720 by 1280 where a canvas unit is a pixel.
class CanvasTest : public RenderTest {
public:
    /// A screen-filling canvas with these children, written as the entries of a YAML flow map.
    static Ref<SceneObject> SpawnCanvas(const std::string& children);

    /// Each sends one touch of finger 0 and steps a frame.
    static void Press(Vector2 pixel);
    static void MoveTo(Vector2 pixel);
    static void Release();
    static void Tap(Vector2 pixel);
    /// Presses and moves evenly, and leaves the finger down.
    static void Drag(Vector2 from, Vector2 to, int frames = 10);

    static Vector2 CentreOf(Ref<SceneObject> object);

protected:
    CanvasTest();

    Ref<SceneObject> events;
};
