#pragma once

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

/// Runs game code so that an exception ends only that code, and is logged with the path of the object it belongs to.
template <class Function>
void Guarded(const Object* source, std::string_view activity, Function&& function) {
    try {
        function();
    } catch (const std::exception& error) {
        Log::Error("{} {}: {}", source ? source->Where() : "a", activity, error.what());
    }
}
