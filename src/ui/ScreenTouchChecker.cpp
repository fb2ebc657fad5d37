#include "ui/ScreenTouchChecker.h"

#include "engine/canvas/EventSystem.h"
#include "engine/platform/Input.h"
#include "ui/PageWaiting.h"

// The one object is created on the first call and reused afterwards; later calls only switch its
// ticking.
void ScreenTouchChecker::Init(bool isRace) {
    if (!obj) {
        obj = SceneObject::Create("ScreenTouchChecker")->AddComponent<ScreenTouchChecker>();
        obj->Owner()->KeepAcrossScenes();
    }
    obj->SetEnabled(!isRace);
}

void ScreenTouchChecker::Tick() {
    // Presses during a wait are skipped, so the earlier position and control stay.
    if (!Input::PointerPressed() || Page::Obj<PageWaiting>()) return;
    lastPos = Input::PointerPosition();
    if (EventSystem::Current()) lastObj = EventSystem::Selected();
}
