#pragma once

#include <functional>
#include <optional>

#include "engine/math/Curve.h"
#include "engine/math/Ease.h"

enum class TweenLoop { Once, Repeat, PingPong };
enum class TweenId : uint64_t { None };

/// A value running from 0 to 1 in real time, bound to no object. Its first update comes in the next routines step.
struct Tween {
    float seconds = 1;
    float delaySeconds = 0;
    TweenLoop loop = TweenLoop::Once;
    Ease ease = Ease::linear;
    std::optional<Curve> curve;  ///< Used in place of the ease.
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;  ///< After the last update; never for a looping or cancelled tween.
};

namespace Tweens {

TweenId Start(Tween tween);
void Cancel(TweenId id);

}  // namespace Tweens
