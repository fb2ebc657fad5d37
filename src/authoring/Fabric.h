#pragma once

#include <string>
#include <vector>

#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

/// Makes a rectangular sheet in the ground plane, flat or drooping towards its edges like a shallow dome.
class Fabric : public Component {
public:
    /// Throws `std::invalid_argument` without a cell.
    MeshPtr Create() const;

    std::string path = "Assets/temp.asset";  ///< Where the author's command is to save the mesh.
    float width = 1, height = 1;
    int numWidth = 1, numHeight = 1;
    bool makeNormal = false, makeTangent = false;
    float curveAngle = 0;  ///< The degrees that half the diagonal spans.
};

/// Keeps the pieces of a rim around it, each along its own up direction.
class EarthRimController : public Component {
public:
    void OnDrawSelected() const;

    float aspect = 1;
    float distance = 0;
    float size = 1;
    std::vector<Ref<SceneObject>> pieces;
};
