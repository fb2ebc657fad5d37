/*
 * Hands each call to Unbuilt with the function's own name.
 */
#include "lists/ScreenTouchChecker.h"

void ScreenTouchChecker::Init(bool) { Unbuilt("ScreenTouchChecker::Init"); }

Vector2 ScreenTouchChecker::LastPos() {
    Unbuilt("ScreenTouchChecker::LastPos");
    return {};
}
