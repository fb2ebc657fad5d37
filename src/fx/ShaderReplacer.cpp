/*
 * Makes replacement materials for a renderer's slots, chosen by the shader that each saved
 * material uses. Init fills a table of shader families, Family looks one up by key, and the two
 * replace methods build one entry per slot from it. Init must run before them, and again after
 * Forget, or no key is found. MaterialSaver holds the originals, and Recover puts them back.
 */
#include "fx/ShaderReplacer.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

const std::string& MaterialSaver::GetShaderName(int idx) const { return GetMaterial(idx)->GetShader()->name; }

const std::string& MaterialSaver::GetMaterialName(int idx) const { return GetMaterial(idx)->name; }

void MaterialSaver::Recover(Renderer& renderer) const { renderer.SetSharedMaterials(savedMaterials); }

ShaderCouple::ShaderCouple(std::string_view nameShader) : standard(Shader::Find(nameShader)) {}

// Adding the same name again overwrites its replacement.
void ShaderCouple::Add(std::string prev, std::string_view next) { couples[std::move(prev)] = Shader::Find(next); }

void ShaderReplacer::Init() {
    // Later calls return here until Forget resets the flag.
    if (std::exchange(init, true)) return;
    // These three families have no couples, so their standard shader serves every slot.
    dicReplacer.emplace("magmaflow", "Car/MagmaFlow");
    dicReplacer.emplace("inchant", "Car/Inchant");
    dicReplacer.emplace("ghost", "Car/Ghost");

    ShaderCouple transparent("Legacy Shaders/Diffuse (Alpha)");
    // "Car/Window", for example, becomes "Car/Window (Alpha)". Shaders outside this list fall back
    // to the diffuse one above.
    for (const std::string opaque : {"Car/Window", "Legacy Shaders/Specular", "Legacy Shaders/Bumped Specular",
                                     "Legacy Shaders/Reflective/Specular", "Legacy Shaders/Reflective/Bumped Specular"})
        transparent.Add(opaque, opaque + " (Alpha)");
    dicReplacer.emplace("transparent", std::move(transparent));
}

void ShaderReplacer::Forget() {
    init = false;
    dicReplacer.clear();
}

// The pointer leads into the table, so it must not be kept across Forget.
const ShaderCouple* ShaderReplacer::Family(std::string_view key) {
    const auto found = dicReplacer.find(key);
    return found == dicReplacer.end() ? nullptr : &found->second;
}

namespace {

MaterialPtr NewMaterial(ShaderPtr shader, std::string name) {
    const auto material = std::make_shared<Material>(std::move(shader));
    material->name = std::move(name);
    return material;
}

/// Null when the family has no replacement for that slot's shader.
MaterialPtr Counterpart(const ShaderCouple& family, const MaterialSaver& src, int slot) {
    const auto found = family.couples.find(src.GetShaderName(slot));
    return found == family.couples.end() ? nullptr : NewMaterial(found->second, src.GetMaterialName(slot));
}

}  // namespace

// An empty result means an unknown key, or a source without slots.
ShaderReplacer::Materials ShaderReplacer::Replace(std::string_view key, const MaterialSaver& src) {
    Materials dsts(src.count());
    return _Replace(key, src, dsts) ? dsts : Materials();
}

ShaderReplacer::Materials ShaderReplacer::ReplaceCopyProperties(std::string_view key, const MaterialSaver& src) {
    Materials dsts(src.count());
    return _ReplaceCopyProperties(key, src, dsts) ? dsts : Materials();
}

// `dsts` needs at least as many entries as `src`, since at() throws beyond the end. It is left
// untouched when the key is unknown.
bool ShaderReplacer::_Replace(std::string_view key, const MaterialSaver& src, Materials& dsts) {
    const ShaderCouple* family = Family(key);
    if (!family) return false;
    MaterialPtr fallback;
    for (int slot = 0; slot < src.count(); ++slot) {
        if ((dsts.at(slot) = Counterpart(*family, src, slot))) continue;
        // Made at the first slot that needs it, then reused, so changing it later changes all of
        // those slots. Nothing is copied from the saved materials but the names of replaced ones.
        if (!fallback) fallback = NewMaterial(family->standard, "Standard");
        dsts[slot] = fallback;
    }
    return true;
}

bool ShaderReplacer::_ReplaceCopyProperties(std::string_view key, const MaterialSaver& src, Materials& dsts) {
    const ShaderCouple* family = Family(key);
    if (!family) return false;
    for (int slot = 0; slot < src.count(); ++slot) {
        // The reference is to the entry in `dsts`, so the fallback assigned below lands there too.
        MaterialPtr& material = dsts.at(slot) = Counterpart(*family, src, slot);
        if (!material) material = NewMaterial(family->standard, src.GetMaterialName(slot) + "(Standard)");
        material->CopyProperties(*src.GetMaterial(slot));
    }
    return true;
}
