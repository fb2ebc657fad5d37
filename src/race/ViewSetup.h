#pragma once

#include <string>

#include "engine/core/Enum.h"

template <class T>
class Type;

NAMED_ENUM(ViewState, int32_t, LowSpeed, HighSpeed, LowHeight, BoostStart, Boosting, Max);

/// One preset of the race camera, or a mix of several: where it sits behind the car and how wide it sees.
struct ViewSetup {
    static void Describe(Type<ViewSetup>& type);

    ViewSetup() = default;
    ViewSetup(const ViewSetup& s, const ViewSetup& e, float rate) { Lerp(s, e, rate); }

    /// Both clamp the rate and leave the name alone.
    void Lerp(const ViewSetup& s, const ViewSetup& e, float rate);
    void Lerp(const ViewSetup& e, float rate) { Lerp(*this, e, rate); }

    std::string name;                      ///< For the level designer.
    float FORWARD_F = 24;                  ///< Metres along the track to the point that gives heading and tilt.
    float FORWARD_LOOK = 4;                ///< Metres from the car to the point that is looked at.
    float ADJUST_HEIGHT_ANGLE = 0.5f;      ///< Degrees of pitch for each degree of slope ahead.
    float DISTANCE_FROM_CAR = 8.5f;        ///< Metres.
    float RATE_FROM_BOTTOM_SCREEN = 0.3f;  ///< How far up the screen the car is shown.
    float FOV = 70;
};
