/*
 * Switches scene objects and renderers between day and night, and converts some materials and
 * trees to simpler forms. ActiveNightMapper asks _Material for a night version of each material,
 * chosen by the day shader's name and cached by day material; Restore puts back the day materials
 * kept in the couples. ActiveNightObject turns specially named objects on or off throughout a tree
 * of objects. ReplaceMobileSpecular and TreeConverter work on their own, one swapping a shader,
 * the other reducing each detail group to a single level.
 */
#include "authoring/TrackNightMaker.h"

#include "engine/render/DetailGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(TrackNightMapper, Component);

namespace {

std::string_view ShaderNameOf(const Material& material) {
    return material.GetShader() ? std::string_view(material.GetShader()->name) : std::string_view();
}

}  // namespace

void NightTexCouple::Describe(Type<NightTexCouple>& type) {
    type.Field("material", &NightTexCouple::material).Field("glowTexture", &NightTexCouple::glowTexture);
    type.Field("luminous", &NightTexCouple::luminous);
}

void TrackNightMapper::Describe(Type<TrackNightMapper>& type) { type.Field("couples", &TrackNightMapper::couples); }

void TrackNightMapper::Restore() {
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    if (!renderer) return;
    std::vector<MaterialPtr> materials = renderer->SharedMaterials();
    // Slots past the end of `couples` keep the material they show.
    for (size_t slot = 0; slot < std::min(materials.size(), couples.size()); ++slot)
        materials[slot] = couples[slot].material;
    renderer->SetSharedMaterials(std::move(materials));
}

std::set<std::string> TrackNightMaker::GetCollectNames(bool inEditor) {
    std::set<std::string> names;
    for (const std::string_view name : COLLECT_NAMES) names.emplace(inEditor ? name.substr(1) : name);
    return names;
}

void TrackNightMaker::ActiveNightObject(Ref<SceneObject> target, bool nightMode, bool inEditor,
                                        std::vector<Ref<SceneObject>>* nightObjects) {
    const bool isLight = inEditor && target->Name() == "(Light)";
    if (isLight || target->Name() == "(Night)") {
        target->SetActive(nightMode);
        // Lights are listed in both modes, night objects only when they are switched off. A null
        // list just means that nothing is collected.
        if (nightObjects && (isLight || !nightMode)) nightObjects->push_back(target);
    }
    for (const Ref<SceneObject> child : target->Children()) ActiveNightObject(child, nightMode, inEditor, nightObjects);
}

void TrackNightMaker::ActiveNightMapper(const TrackNightMapper& mapper) {
    const Ref<Renderer> renderer = mapper.GetComponent<Renderer>();
    if (!renderer) return;
    std::vector<MaterialPtr> materials = renderer->SharedMaterials();
    if (materials.empty()) return Log::Error("{} has no materials", renderer->Name());
    // Needs a couple for every material slot. The day materials are not saved here, so the couples
    // must already hold them for Restore to work.
    for (size_t slot = 0; slot < materials.size(); ++slot)
        materials[slot] =
            _Material(materials[slot], mapper.couples.at(slot).glowTexture, mapper.couples[slot].luminous);
    renderer->SetSharedMaterials(std::move(materials));
}

TrackNightMaker::ShaderType TrackNightMaker::_ShaderToConvert(const Material& material) {
    const std::string_view name = ShaderNameOf(material);
    if (name == "Lit" || name == "Lit Glossy" || name == "Track/Scenery") return ShaderType::Normal;
    if (name == "Lit (Cutout)") return ShaderType::Cutout;
    return name == "Lit Reflective" ? ShaderType::Reflective : ShaderType::Unknown;
}

MaterialPtr TrackNightMaker::_Material(const MaterialPtr& origin, const TexturePtr& glow, bool luminous) {
    const ShaderType family = origin ? _ShaderToConvert(*origin) : ShaderType::Unknown;
    // The day material stays when no effect is asked for or its shader is in no known family, so
    // Unknown never indexes the shader names below.
    if ((!glow && !luminous) || family == ShaderType::Unknown) return origin;

    Cache& cache = !luminous ? dicGlowCached : glow ? dicLuminousGlowCached : dicLuminousCached;
    // A reference into the cache: first use makes an empty entry that is filled below, so later
    // requests with the same day material get the same night one.
    MaterialPtr& night = cache[origin];
    if (night) return night;
    const ShaderNames& shaders = !luminous ? GLOW_SHADER_NAMES
                                 : glow    ? LUMINOUS_GLOW_SHADER_NAMES
                                           : LUMINOUS_SHADER_NAMES;
    night = Material::Create(shaders[ToInt(family)]);
    // The night material is created from a shader, not copied, so only what is set from here on
    // carries over from the day one.
    night->SetMainTexture(origin->MainTexture());
    if (glow) night->SetTexture("_GlowTex", glow);
    if (family == ShaderType::Reflective) night->SetTexture("_Cube", origin->GetTexture("_Cube"));
    if (family == ShaderType::Cutout) night->SetFloat("_Cutoff", origin->GetFloat("_Cutoff"));
    return night;
}

void TrackNightMaker::ReplaceMobileSpecular(std::span<const Ref<Renderer>> renderers) {
    Cache copies;
    for (const Ref<Renderer> renderer : renderers) {
        std::vector<MaterialPtr> materials = renderer->SharedMaterials();
        for (MaterialPtr& material : materials) {
            if (!material || ShaderNameOf(*material) != FORCE_REPLACE_FROM) continue;
            // Renderers that shared a material go on sharing its copy, and the original keeps its
            // shader.
            MaterialPtr& copy = copies[material];
            if (!copy) (copy = material->Copy())->SetShader(Shader::Find(FORCE_REPLACE_TO));
            material = copy;
        }
        renderer->SetSharedMaterials(std::move(materials));
    }
}

void TreeConverter::Convert() {
    for (const Ref<SceneObject> tree : Owner()->Children()) {
        if (!tree->GetComponent<DetailGroup>() || tree->ChildCount() == 0) continue;
        const std::vector<Ref<SceneObject>> levels = tree->Children();
        // The search stops before the last level, so its result can always be dereferenced: if
        // every earlier level is a billboard, the last is kept, whatever it is. The child count
        // test above rules out an empty list.
        const Ref<SceneObject> kept = *std::find_if(levels.begin(), levels.end() - 1, [](Ref<SceneObject> level) {
            return !level->GetComponent<BillboardRenderer>();
        });
        // The kept level has to leave the tree before the tree is destroyed, or it would go with
        // it.
        kept->SetParent(Owner(), true);
        kept->SetSiblingIndex(tree->SiblingIndex());
        DestroyImmediate(tree);
    }
}
