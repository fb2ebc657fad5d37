#include "lists/UIEltTalkBalloon.h"

bool UIEltTalkBalloon::CheckTouchAnotherArea(Ref<SceneObject>) {
    Unbuilt("UIEltTalkBalloon::CheckTouchAnotherArea");
    return true;
}
