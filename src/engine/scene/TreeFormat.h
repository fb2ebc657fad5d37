#pragma once

// Internal to the scene layer: how the keys of an object's description are told apart.

#include <array>
#include <string_view>

#include "engine/core/Node.h"

class RectTransform;

namespace TreeFormat {

/// Lists the files whose top object this is, so that their "/..." links can be followed after expansion.
inline constexpr std::string_view TopOfKey = "topOf";

/// The keys that place a rectangle along one axis.
struct AxisKeys {
    std::string_view low, high, length, centre;
};
inline constexpr AxisKeys Axes[2] = {{"left", "right", "width", "x"}, {"bottom", "top", "height", "y"}};

inline bool IsComponent(std::string_view key) { return key.starts_with('+'); }
inline bool IsChild(std::string_view key) {
    return !key.empty() && (key[0] == '/' || (key[0] >= 'A' && key[0] <= 'Z'));
}
bool IsRectProperty(std::string_view key);
bool IsProperty(std::string_view key);

/// A child's or component's key without its mark and its "#2".
std::string_view NameOf(std::string_view key);

/// Places a rectangle as the object's description says.
void ApplyRect(const Node& description, RectTransform& rect);

}  // namespace TreeFormat
