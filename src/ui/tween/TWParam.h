/*
 * Holds the settings of a tween and the enums they are chosen from. The setters change the record
 * in place and hand back the same shared pointer, which makes them chainable. UITween reads the
 * record when a run starts, and again at the finish for the disable and destroy flags.
 */
#pragma once

#include <memory>

#include "engine/core/Enum.h"
#include "engine/math/Curve.h"

template <class T>
class Type;

NAMED_ENUM(TWLoop, int32_t, Once, Loop, PingPong);
NAMED_ENUM(TWCurve, int32_t, UseAnimationCurve, Linear, CurveLevel1, CurveLevel2, CurveLevel3, CurveLevel4, CurveLevel5,
           CurveLevel6, Circ, Back, Elastic, Bounce, Punch, Shake, Spring);
// The order is used as an index in EaseOf: 0 gives easeOut, 1 easeIn and 2 easeInOut.
NAMED_ENUM(TWSpeed, int32_t, Slower, Faster, SlowerFaster);
NAMED_ENUM(TWTag, int32_t, TagA, TagB, TagC, TagD);

struct TWParam;
using TWParamPtr = std::shared_ptr<TWParam>;

/// How a tween runs: `TWParam::New(0.2f)->Curve(TWCurve::Back)`. Tweens that are given the same record share it.
struct TWParam : std::enable_shared_from_this<TWParam> {
    static void Describe(Type<TWParam>& type);
    static TWParamPtr New(float duration, float delay = 0);

    TWParamPtr Delay(float seconds) { return With(delay, seconds); }
    TWParamPtr Loop(TWLoop type) { return With(loopType, type); }
    TWParamPtr Curve(TWCurve type) { return With(curveType, type); }
    // Also switches the curve type, as the curve is ignored under any other.
    TWParamPtr Curve(const ::Curve& curve) { return With(animationCurve, curve)->Curve(TWCurve::UseAnimationCurve); }
    TWParamPtr Speed(TWSpeed speed) { return With(curveSpeed, speed); }
    TWParamPtr DestroyOnFinish() { return With(destroyOnFinish, true); }
    TWParamPtr DisableOnFinish() { return With(disableOnFinish, true); }

    float duration = 1;
    float delay = 0;
    TWLoop loopType = TWLoop::Once;
    ::Curve animationCurve = ::Curve::Linear(0, 0, 1, 1);
    TWCurve curveType = TWCurve::Linear;
    TWSpeed curveSpeed = TWSpeed::Slower;
    bool initStartVal = true;  ///< Off, the tween starts from the object's present value.
    bool destroyOnFinish = false;
    bool disableOnFinish = false;

private:
    // Needs a record owned by a shared_ptr, as New makes it; on any other, shared_from_this
    // throws.
    template <class Value>
    TWParamPtr With(Value& field, const Value& value) {
        field = value;
        return shared_from_this();
    }
};
