#include "ui/UIShowHideAnim.h"

bool UIShowHideAnim::Hide(bool) {
    Unbuilt("UIShowHideAnim::Hide");
    return {};
}
