#pragma once

#include "bake/BakeStep.h"
#include "engine/core/Enum.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

/// The sub-meshes of a body, in order. `Matt` is the car's colour without the gloss.
NAMED_ENUM(CarSurface, int, Paint, Matt, Glass, Trim, Lamp);

/// What a car's file and its body type's say together. Places along the car run from -1 at the tail to 1 at the nose.
struct CarDesign {
    /// Throws `BakeError`.
    static CarDesign Read(BakeJob& job);

    float HalfWidth() const { return size.x / 2; }
    float HalfLength() const { return size.z / 2; }

    Vector3 size;         ///< Metres, from the ground to the roof.
    float clearance = 0;  ///< Metres under the floor.
    Curve deck;           ///< The height of boot, waist and bonnet along the car, as a share of the whole.
    float flare = 0;      ///< Metres by which the wings stand out.
    float sweep = 0;      ///< From 0 for square ends to 1 for round ones, seen from above.
    bool cladding = false;

    Vector2 axles;  ///< The places of the rear one and the front one.
    float wheelRadius = 0;
    int spokes = 0;
    Color rimColor;

    /// The places of the rear window's foot and top, and of the windscreen's top and foot.
    Vector4 cabin;
    Vector2 cabinWidth;    ///< At the waist and at the roof, as shares of the car's.
    float cabinShift = 0;  ///< Metres to the right.
    float pillar = 0;      ///< The share of the cabin's side that the rearmost pillar takes.
    int windows = 0;       ///< On each side. With none the car is open, and has only its windscreen.
    bool blackRoof = false;

    std::vector<Node> details;  ///< Marks and parts, in the order they are put on.
    Node library;               ///< Named lists of details, and the shapes that they use.
};
