#pragma once

#include "engine/scene/Component.h"

/// The caption that names a car as it tags in.
class IntroduceTag : public Component {
public:
    void Show(const std::string& strCarName, float delay, float tweenTotalLength);
};
