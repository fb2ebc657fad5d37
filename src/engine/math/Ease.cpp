/*
 * Derives the in, out and in-out eases from one ease-in curve per family: out is that curve turned
 * end for end, and in-out joins both at half size. Eased handles the four eases without a family
 * first, so that the rest can be split by number.
 */
#include "engine/math/Ease.h"

#include "engine/math/Math.h"

namespace {

/// `Ease` lists each of these three times: in, out, in and out.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };

constexpr float Turn = 2 * Math::Pi;

/// Four falls of a ball, each a quarter as high as the last.
float BounceOut(float t) {
    const float x = t * 2.75f;
    const auto arc = [x](float centre, float top) { return (x - centre) * (x - centre) + top; };
    // The pieces are 1, 1, 0.5 and 0.25 wide, which makes 2.75, and neighbours meet at 1: at x = 2
    // both 0.25 + 0.75 and 0.0625 + 0.9375 do.
    return x < 1 ? arc(0, 0) : x < 2 ? arc(1.5f, 0.75f) : x < 2.5f ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

float EaseIn(Family family, float t) {
    constexpr float BackPull = 1.70158f;  // overshoots by a tenth
    constexpr float ElasticPeriod = 0.3f;
    // Pins the ends, which Expo would miss: at 0 it gives 2^-10.
    if (t <= 0 || t >= 1) return Math::Clamp01(t);
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * Turn / 4);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Expo: return std::exp2(10 * (t - 1));
        case Family::Circ: return 1 - std::sqrt(1 - t * t);
        case Family::Back: return t * t * ((BackPull + 1) * t - BackPull);
        case Family::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * Turn / ElasticPeriod);
        case Family::Bounce: return 1 - BounceOut(1 - t);
    }
    return t;
}

}  // namespace

float Eased(Ease ease, float t) {
    t = Math::Clamp01(t);
    const float rest = 1 - t;
    switch (ease) {
        case Ease::linear: return t;
        case Ease::spring: return 1 - rest * rest * rest * std::cos(t * Turn * 1.75f);
        case Ease::punch: return 1.3f * rest * rest * std::sin(t * Turn * 2);
        case Ease::shake: return rest * std::sin(t * Turn * 4);
        default: break;
    }
    // The order of `Family` must follow that of `Ease`: easeOutCubic is 7, so 7 / 3 = 2 is Cubic
    // and 7 % 3 = 1 is out.
    const auto family = static_cast<Family>(ToInt(ease) / 3);
    switch (ToInt(ease) % 3) {
        case 0: return EaseIn(family, t);
        case 1: return 1 - EaseIn(family, rest);
        default: return t < 0.5f ? EaseIn(family, 2 * t) / 2 : 1 - EaseIn(family, 2 * rest) / 2;
    }
}
