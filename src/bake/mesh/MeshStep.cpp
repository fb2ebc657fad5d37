/*
 * Bakes the entries of each YAML file in content/meshes into meshes named after their keys, with a
 * new builder for each so that no state carries over.
 */
#include "bake/BakeStep.h"
#include "bake/mesh/MeshRecipe.h"

namespace {

void BakeMeshes(BakeJob& job) {
    const Node recipes = job.ReadYaml(job.Source());
    for (const auto& [name, recipe] : recipes.Entries()) {
        // Not baked itself, but still in `recipes`, where other entries can `use` it.
        if (name.starts_with('_')) continue;
        MeshBuilder builder;
        AddMeshRecipe(builder, recipe, recipes);
        if (builder.Data().positions.empty()) recipe.Fail("the mesh has no faces");
        job.Emit({std::string(Mesh::Kind), name, Mesh(std::move(builder.Data())).Encode()});
    }
}

const RegisterBakeStep step({.name = "meshes",
                             .code = {"src/bake/mesh", "src/engine/math", "src/engine/render/BakedForms.cpp"},
                             .plan = [](BakePlan& plan) { plan.AddForEach("content/meshes", ".yaml", BakeMeshes); }});

}  // namespace
