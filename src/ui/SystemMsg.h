#pragma once

#include "engine/scene/Component.h"

/// Short messages that fade by themselves.
class SystemMsg : public Component {
public:
    static void Add(const std::string& text);
};
