#pragma once

#include <map>

#include "authoring/TrackNightMaker.h"
#include "bake/BakeStep.h"
#include "engine/render/Mesh.h"

class MeshRenderer;

/// The models that tracks are dressed with, made on demand from the recipes in content/tracks/props/.
///
/// Until `Finish`, every mesh has one sub-mesh for each surface, so that any two can be merged.
class PropShop {
public:
    /// The surfaces that generated meshes use.
    static constexpr int plainSurface = 0, litSurface = 1;

    explicit PropShop(BakeJob& job);

    /// An object to copy, with its levels of detail and its lamp. Throws `SourceError` on an unknown name.
    Ref<SceneObject> Model(const Node& name);
    /// Only the mesh, stretched along z, to be bent along a fence line.
    Ref<SceneObject> Piece(const Node& name, float stretch);
    Bounds BoundsOf(const Node& name);

    /// A new child that draws the mesh with the surfaces.
    Ref<MeshRenderer> Show(std::string name, Ref<SceneObject> parent, MeshData mesh) const;
    /// Drops the unused surfaces of every renderer below the root, and says how the others look at night.
    void Finish(Ref<SceneObject> root);

private:
    MeshData Make(const Node& recipe) const;
    const Node& RecipeOf(const Node& name) const;
    void AddDetailLevels(Ref<SceneObject> model, const Node* farRecipe) const;

    Node recipes = Node::Map();
    std::vector<NightTexCouple> surfaces;
    std::vector<MaterialPtr> materials;
    Ref<SceneObject> shelf;
    std::map<MeshPtr, MeshPtr> finished;
};
