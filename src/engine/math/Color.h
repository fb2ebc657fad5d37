/*
 * A plain value of four floats whose arithmetic treats alpha like the other channels and does not
 * clamp. Results can therefore leave 0 to 1, for example in sums or in LerpUnclamped.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

/// Red, green, blue and straight alpha, normally from 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    // The type is still incomplete here, so its own constants can only be declared; their values
    // follow below the struct.
    static const Color White, Black, Clear, Gray, Red, Green, Blue, Yellow;

    /// `Color::Rgb(0xe9490b)`.
    static constexpr Color Rgb(uint32_t rgb, float alpha = 1) {
        // The shift binds before the mask: 0xe9490b >> 16 is 0xe9, or 233 / 255 = 0.914. Bits
        // above the lowest 24 are ignored.
        return {(rgb >> 16 & 0xff) / 255.f, (rgb >> 8 & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
    }
    /// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa", or a plain name such as "red".
    static std::optional<Color> Parse(std::string_view text);
    /// "rrggbbaa".
    std::string ToHex() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    // Alpha is scaled too; WithAlpha puts back the one that is wanted.
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
    static constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }
};

inline constexpr Color Color::White{1, 1, 1, 1}, Color::Black{0, 0, 0, 1}, Color::Clear{0, 0, 0, 0},
    Color::Gray{0.5f, 0.5f, 0.5f, 1}, Color::Red{1, 0, 0, 1}, Color::Green{0, 1, 0, 1}, Color::Blue{0, 0, 1, 1},
    Color::Yellow{1, 1, 0, 1};
