/*
 * Converts colours to and from text. Parse tries the names first and then the hex forms; ToHex
 * writes no `#`, so its result needs one in front before Parse can read it.
 */
#include "engine/math/Color.h"

#include <fmt/core.h>

#include <charconv>

namespace {

// Names must match exactly, in lower case. "green" is the darker 0x008000, while Color::Green goes
// by "lime".
constexpr std::pair<std::string_view, Color> NamedColors[] = {
    {"white", Color::White},
    {"black", Color::Black},
    {"clear", Color::Clear},
    {"red", Color::Red},
    {"green", Color::Rgb(0x008000)},
    {"blue", Color::Blue},
    {"yellow", Color::Yellow},
    {"cyan", Color::Rgb(0x00ffff)},
    {"magenta", Color::Rgb(0xff00ff)},
    {"orange", Color::Rgb(0xffa500)},
    {"purple", Color::Rgb(0x800080)},
    {"lime", Color::Green},
    {"gray", Color::Gray},
    {"grey", Color::Gray},
};

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    for (const auto& [name, color] : NamedColors)
        if (text == name) return color;
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

    // Short forms have one digit a channel, divided by 15 so that "f" is full. "#f80" gives 1,
    // 0.533 and 0, and alpha keeps its 1.
    const size_t digits = text.size() <= 4 ? 1 : 2;
    float channels[4] = {0, 0, 0, 1};
    for (size_t channel = 0; channel * digits < text.size(); ++channel) {
        const char* first = text.data() + channel * digits;
        unsigned value = 0;
        // Parsing "1g" would succeed after the 1, so the end position is checked as well.
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
        channels[channel] = value / (digits == 1 ? 15.f : 255.f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    const auto byte = [](float channel) { return Math::RoundToInt(Math::Clamp01(channel) * 255); };
    return fmt::format("{:02x}{:02x}{:02x}{:02x}", byte(r), byte(g), byte(b), byte(a));
}
