#pragma once

#include "engine/render/Renderer.h"

/// Draws a mesh, one material a sub-mesh; further materials draw the last sub-mesh again. Small meshes on static
/// objects are merged when first painted, so that neighbours with one material cost one draw call.
class MeshRenderer : public Renderer {
public:
    static void Describe(Type<MeshRenderer>& type);

    const MeshPtr& SharedMesh() const { return mesh; }
    void SetMesh(MeshPtr value);

    Bounds WorldBounds() const override;
    void Submit(const Camera& camera, DrawList& list) override;

private:
    friend class StaticBatcher;

    /// Where its triangles lie, in world space, in the merged mesh.
    struct Batched {
        MeshPtr merged;
        std::vector<int> firstIndices;  ///< one a sub-mesh
        unsigned meshVersion = 0;
        uint32_t transformVersion = 0;
    };

    void OnActivate() override;
    const Mesh* FixedBoundsMesh() const override;
    bool IsBatched() const;

    MeshPtr mesh;
    Batched batched;
    mutable Bounds worldBounds;
    mutable unsigned boundsMeshVersion = 0;
    mutable uint32_t boundsTransformVersion = 0;
};

/// A picture that stands upright on its object's origin and turns to face each camera: a far tree, say.
class BillboardRenderer : public Renderer {
public:
    static void Describe(Type<BillboardRenderer>& type);

    Bounds WorldBounds() const override;
    void Submit(const Camera& camera, DrawList& list) override;

    Vector2 size{1, 1};

private:
    Vector2 WorldSize() const;
    Vector3 Center() const;
};
