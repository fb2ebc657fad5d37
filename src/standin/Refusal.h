#pragma once

#include <functional>

#include "wire/EEventID.h"
#include "wire/VError.h"

namespace StandIn {

using namespace Tolvenmark;
using enum VError;

/// Thrown where a request turns out to be unacceptable. Its sender gets the code.
struct Refusal {
    VError code;
};

inline void Require(bool condition, VError otherwise = eFRET_FAILED) {
    if (!condition) throw Refusal{otherwise};
}

/// Runs the work for one request, and gives the result code for its reply.
VError ResultOf(EEventID request, const std::function<void()>& work);

/// The id that follows a request's.
inline EEventID ReplyTo(EEventID request) { return static_cast<EEventID>(static_cast<int>(request) + 1); }

}  // namespace StandIn
