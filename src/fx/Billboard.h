#pragma once

#include "engine/render/Renderer.h"
#include "fx/Plane.h"

/// A quad that turns parallel to the view of the camera that is about to draw it.
class Billboard : public Plane, public DrawListener {
public:
    static void Describe(Type<Billboard>& type);
    void OnWillDraw(const Camera& camera) override;

    MaterialPtr material;
};
