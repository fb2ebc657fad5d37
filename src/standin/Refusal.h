#pragma once

#include <functional>

#include "wire/EEventID.h"
#include "wire/VError.h"

namespace StandIn {

using enum Tolvenmark::VError;

/// Thrown where a request turns out to be unacceptable. Its sender gets the code.
struct Refusal {
    Tolvenmark::VError code;
};

inline void Require(bool condition, Tolvenmark::VError otherwise = eFRET_FAILED) {
    if (!condition) throw Refusal{otherwise};
}

/// Runs the work for one request, and gives the result code for its reply.
Tolvenmark::VError ResultOf(Tolvenmark::EEventID request, const std::function<void()>& work);

/// The id that follows a request's.
inline Tolvenmark::EEventID ReplyTo(Tolvenmark::EEventID request) {
    return static_cast<Tolvenmark::EEventID>(static_cast<int>(request) + 1);
}

}  // namespace StandIn
