#pragma once

#include <string>
#include <string_view>

#include "wire/Forward.h"

namespace Tolvenmark {

/// SHA-256. A login's id is all that guards a guest's account, so what keeps it keeps this instead.
ByteList Digest(std::string_view text);
/// Two lower-case hexadecimal digits a byte.
std::string HexDigest(std::string_view text);

}  // namespace Tolvenmark
