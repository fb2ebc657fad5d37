/*
 * Turns recipes into meshes, keeps the models on a shelf object to be copied, and at the end trims
 * what stands below a root. A surface's index in `surfaces` is also its sub-mesh index and its
 * index in `materials`, and the code relies on the three staying in step. Finish knows the shop's
 * renderers by that full material list, so it has to come after the last merge, and it passes over
 * a renderer whose list was changed.
 */
#include "bake/track/PropShop.h"

#include "bake/mesh/MeshRecipe.h"
#include "engine/render/DetailGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
#include "fx/TrackFading.h"

namespace {

const std::string propFolder = "content/tracks/props";
/// Shares of the view's height.
constexpr float finestDownTo = 0.075f, vanishesBelow = 0.014f;

}  // namespace

PropShop::PropShop(BakeJob& job) : shelf(SceneObject::Create("[Delete]")) {
    for (const std::string& file : job.Files(propFolder, ".yaml")) {
        const Node entries = job.ReadYaml(file);
        for (const auto& [name, recipe] : entries.Entries()) {
            // All files share one set of names, so a prop must be unique in the whole folder and
            // not only in its file.
            if (recipes.Find(name)) recipe.Fail(fmt::format("there is another prop '{}'", name));
            recipes.Set(name, recipe);
        }
    }
    // The surface list is an entry among the recipes, so one of the files has to hold it, and no
    // prop can take its name.
    surfaces = ReadValue<std::vector<NightTexCouple>>(recipes.At("surfaces"));
    // Copies, since the night changes them.
    for (NightTexCouple& surface : surfaces) materials.push_back(surface.material = surface.material->Copy());
}

const Node& PropShop::RecipeOf(const Node& name) const {
    const Node* recipe = recipes.Find(name.AsText());
    if (!recipe) name.Fail(fmt::format("there is no prop '{}'", name.AsText()));
    return *recipe;
}

// Fails at the recipe if the mesh is empty or has more sub-meshes than there are surfaces, since
// the resize in Show would cut off the surplus silently.
MeshData PropShop::Make(const Node& recipe) const {
    MeshBuilder builder;
    AddMeshRecipe(builder, recipe, recipes);
    if (builder.Data().positions.empty()) recipe.Fail("the prop has no faces");
    if (builder.Data().subMeshes.size() > surfaces.size()) recipe.Fail("the prop uses a surface that is not listed");
    return std::move(builder.Data());
}

Ref<MeshRenderer> PropShop::Show(std::string name, Ref<SceneObject> parent, MeshData mesh) const {
    mesh.subMeshes.resize(surfaces.size());
    const Ref<MeshRenderer> renderer = SceneObject::Create(std::move(name), parent)->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::make_shared<Mesh>(std::move(mesh)));
    renderer->SetSharedMaterials(materials);
    return renderer;
}

// A model is built on the first request and found on the shelf afterwards. Its extras are recipes
// named after it: for a prop `post`, `post.far` is the coarse mesh, `post.night` a child mesh and
// `post.lamps` a list of light positions, while of `post.fades` only the presence counts.
Ref<SceneObject> PropShop::Model(const Node& name) {
    const Node& recipe = RecipeOf(name);
    if (const Ref<SceneObject> made = shelf->Find(name.AsText())) return made;
    const Ref<SceneObject> model = Show(name.AsText(), shelf, Make(recipe))->Owner();
    AddDetailLevels(model, recipes.Find(name.AsText() + ".far"));
    if (recipes.Find(name.AsText() + ".fades")) model->AddComponent<TrackFading>();
    if (const Node* night = recipes.Find(name.AsText() + ".night"))
        Show("(Night)", model, Make(*night))->castShadows = false;
    if (const Node* lamps = recipes.Find(name.AsText() + ".lamps"))
        for (const Vector3 bulb : ReadValue<std::vector<Vector3>>(*lamps))
            SceneObject::Create("(Light)", model)->SetLocalPosition(bulb);
    return model;
}

void PropShop::AddDetailLevels(Ref<SceneObject> model, const Node* farRecipe) const {
    const Ref<MeshRenderer> finest = model->GetComponent<MeshRenderer>();
    const Vector3 size = finest->SharedMesh()->LocalBounds().Size();
    const Ref<DetailGroup> group = model->AddComponent<DetailGroup>();
    // The longest side of the finest mesh alone; the coarse level is judged by the same size.
    group->SetSize(std::max({size.x, size.y, size.z}));
    if (!farRecipe) return group->SetLevels({{vanishesBelow, {finest}}});
    const Ref<MeshRenderer> coarse = Show("Far", model, Make(*farRecipe));
    coarse->castShadows = coarse->receiveShadows = false;
    group->SetLevels({{finestDownTo, {finest}}, {vanishesBelow, {coarse}}});
}

// Built anew on each call and not looked up, so that each stretch gets a mesh of its own.
Ref<SceneObject> PropShop::Piece(const Node& name, float stretch) {
    MeshData mesh = Make(RecipeOf(name));
    for (Vector3& position : mesh.positions) position.z *= stretch;
    return Show("Piece", shelf, std::move(mesh))->Owner();
}

Bounds PropShop::BoundsOf(const Node& name) {
    return Model(name)->GetComponent<MeshRenderer>()->SharedMesh()->LocalBounds();
}

void PropShop::Finish(Ref<SceneObject> root) {
    for (const Ref<MeshRenderer> renderer : root->GetComponentsInChildren<MeshRenderer>(true)) {
        if (renderer->SharedMaterials() != materials) continue;
        const MeshPtr whole = renderer->SharedMesh();
        const Ref<TrackNightMapper> mapper = renderer->Owner()->AddComponent<TrackNightMapper>();
        // The couples end up in the order of the sub-meshes that survive the trimming: if only
        // surfaces 0 and 2 have triangles, both lists hold those two, in that order.
        for (size_t surface = 0; surface < surfaces.size(); ++surface)
            if (!whole->Data().subMeshes[surface].empty()) mapper->couples.push_back(surfaces[surface]);

        // Renderers that share a mesh share its trimmed copy too. The original keeps its empty
        // sub-meshes, since the next renderer that uses it is still indexed by surface.
        MeshPtr& trimmed = finished[whole];
        if (!trimmed) std::erase((trimmed = whole->Copy())->Edit().subMeshes, std::vector<uint32_t>());
        renderer->SetMesh(trimmed);
        renderer->SetSharedMaterials(std::vector<MaterialPtr>(mapper->couples.size()));
        mapper->Restore();
    }
}
