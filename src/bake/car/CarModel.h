#pragma once

#include "bake/car/CarDesign.h"
#include "engine/render/Mesh.h"

/// A finished body, with a sub-mesh for each `CarSurface`, and the places on it that the game needs.
struct CarBody {
    MeshData mesh;
    Bounds bounds;                 ///< Without mirrors, wings and other parts.
    Vector3 headLight, backLight;  ///< The right ones.
    Vector3 sirenPos;
    Vector3 frontHub, rearHub;  ///< The right ones.
};

CarBody BuildCarBody(const CarDesign& car, bool detailed);

/// A left wheel of radius 1 around the x axis.
MeshData BuildWheel(const CarDesign& car);
