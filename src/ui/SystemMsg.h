#pragma once

#include "data/STR.h"
#include "engine/scene/Component.h"

/// Short messages that fade by themselves.
class SystemMsg : public Component {
public:
    static void Add(const std::string& text);
    template <class... Params>
    static void Add(std::string_view strID, const Params&... params) {
        Add(STR::Get(strID, params...));
    }
};
