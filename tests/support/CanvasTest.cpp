/*
 * Plays one finger on a canvas: a touch goes to the input, and one stepped frame follows so that
 * the scene can react before the test looks.
 */
#include "support/CanvasTest.h"

#include "engine/canvas/Canvas.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

CanvasTest::CanvasTest() {
    Screen::SetDisplay(720, 1280);
    events = Spawn("Events: { +EventSystem: {} }");
}

Ref<SceneObject> CanvasTest::SpawnCanvas(const std::string& children) {
    return Spawn("Canvas: { fill: 0, +Canvas: {}, +CanvasScaler: {}, +Raycaster: {}, " + children + " }");
}

void CanvasTest::Press(Vector2 pixel) {
    Input::SendTouchDown(0, pixel);
    Step();
}

void CanvasTest::MoveTo(Vector2 pixel) {
    Input::SendTouchMove(0, pixel);
    Step();
}

void CanvasTest::Release() {
    // The finger lifts where it last was, so the release itself adds no movement.
    Input::SendTouchUp(0, Input::PointerPosition());
    Step();
}

void CanvasTest::Tap(Vector2 pixel) {
    Press(pixel);
    Release();
}

void CanvasTest::Drag(Vector2 from, Vector2 to, int frames) {
    Press(from);
    // Counting starts at 1 because Press has already touched the start. With 10 frames the first
    // move covers a tenth of the way and the last lands on the end.
    for (int frame = 1; frame <= frames; ++frame) MoveTo(Vector2::Lerp(from, to, static_cast<float>(frame) / frames));
}

Vector2 CanvasTest::CentreOf(Ref<SceneObject> object) {
    return Canvas::LocalToScreen(object, object->GetRect()->LocalRect().Center());
}
