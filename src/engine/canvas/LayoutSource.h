#pragma once

#include "engine/core/Enum.h"
#include "engine/math/Vector.h"

NAMED_ENUM(Alignment, uint8_t, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
           LowerCenter, LowerRight);

/// How much of the spare room lies to the left of, and above, what is aligned: 0, a half or all.
constexpr Vector2 SpareRoomBefore(Alignment alignment) {
    return {static_cast<float>(ToInt(alignment) % 3) / 2, static_cast<float>(ToInt(alignment) / 3) / 2};
}

/// What something asks of a layout along one axis. A negative value asks nothing.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    float flexible = -1;  ///< its share of the room left over
};

/// A component that has a say in its object's size.
class LayoutSource {
public:
    /// Axis 0 is the width. A height may depend on the present width.
    virtual LayoutSizes Measure(int axis) = 0;

protected:
    ~LayoutSource() = default;
};
