#pragma once

#include <limits>
#include <optional>
#include <span>

#include "wire/Forward.h"

/// Blocks of the QuickLZ 1.5.0 format, level 1, without streaming.
namespace Tolvenmark::QuickLZ {

/// Data that does not shrink comes back as a stored block, a header longer than it went in.
/// Nothing when it is too long for one block.
std::optional<ByteList> Compress(std::span<const std::uint8_t> data);

/// Nothing unless the bytes are exactly one valid block, and nothing either, before anything is allocated, for one
/// whose header declares more than `mostBytes`.
std::optional<ByteList> Decompress(std::span<const std::uint8_t> block,
                                   std::size_t mostBytes = std::numeric_limits<std::size_t>::max());

}  // namespace Tolvenmark::QuickLZ
