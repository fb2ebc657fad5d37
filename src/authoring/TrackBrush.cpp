/*
 * Keeps one material for each ground type and passes the brush's textures and its owner's gloss on
 * to them; it also builds the flat quad of a decal. GetMaterial creates the set on first use and
 * refreshes it on each call, so a changed texture shows from the next fetch on. The refresh reads
 * the gloss through `owner`, which must be set by then.
 */
#include "authoring/TrackBrush.h"

#include "authoring/TrackBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
#include "wire/MathV.h"

REGISTER_COMPONENT(TrackBrush, Component);
REGISTER_COMPONENT(TrackDecal, Component);

namespace {

/// For each opaque material, the textures in its slots A, B and C.
const std::vector<int> texturesOfType[] = {{0}, {1}, {2}, {0, 1}, {0, 2}, {1, 2}, {0, 1, 2}};
// The transparent types follow in the same order as the opaque ones, so a type modulo this number
// finds its textures: RBA is 11, and 11 % 7 = 4 is RB.
constexpr int opaqueTypes = ToInt(MaterialType::RA);

}  // namespace

// Throws `std::out_of_range` for `None`, whose value of -1 is no place in the list.
MaterialPtr TrackBrush::GetMaterial(MaterialType type) {
    _RefreshMaterial();
    return cachedMaterial.at(ToInt(type));
}

void TrackBrush::ChangeShader(std::string_view shader) {
    GetMaterial(MaterialType::RGB)->SetShader(Shader::Find(shader));
}

void TrackBrush::SetScaling(int idx, float val) {
    if (texs.at(idx).scaling.x == val) return;
    texs[idx].scaling = {val, val};
    _RefreshMaterial();
}

// Reaches only materials that exist already; those created later take the owner's value in the
// refresh.
void TrackBrush::SetShiness(float value) {
    for (const MaterialPtr& material : cachedMaterial) material->SetFloat("_Shininess", value);
}

void TrackBrush::SetShinessColor(Color color) {
    for (const MaterialPtr& material : cachedMaterial) material->SetColor("_SpecColor", color);
}

void TrackBrush::_CreateMaterial() {
    constexpr std::string_view kinds[] = {"Single", "Double", "Triple"};
    // Starts at the number of materials present, so a second call adds nothing. Type 11 has two
    // textures and is transparent, which gives "Track/GroundDouble(Alpha)".
    for (int type = std::ssize(cachedMaterial); type < ToInt(MaterialType::Max); ++type) {
        const std::string_view kind = kinds[texturesOfType[type % opaqueTypes].size() - 1];
        cachedMaterial.push_back(
            Material::Create(fmt::format("Track/Ground{}{}", kind, type < opaqueTypes ? "" : "(Alpha)")));
    }
}

void TrackBrush::_RefreshMaterial() {
    _CreateMaterial();
    for (int type = 0; const MaterialPtr& material : cachedMaterial) {
        // Slots fill from A without gaps: GB puts the second texture in slot A and the third in
        // slot B. `type` advances once a material, as the range is evaluated once, and `slot` only
        // after its last use in the body.
        for (char slot = 'A'; const int texture : texturesOfType[type++ % opaqueTypes]) {
            material->SetTexture(std::string("_MainTex") + slot, texs[texture].basic);
            material->SetTextureScale(std::string("_MainTex") + slot, texs[texture].scaling);
            material->SetTexture(std::string("_BumpMap") + slot++, texs[texture].normal);
        }
    }
    SetShiness(owner->shiness);
    SetShinessColor(owner->shinessColor);
}

// A new picture alone does not count as a change; it takes `force` to fit the quad to it.
void TrackDecal::Build(bool force) {
    if (!force && uv == builtin) return;
    Log::Info("Refresh Decal");
    builtin = uv;

    const Ref<MeshRenderer> renderer = Owner()->GetOrAddComponent<MeshRenderer>();
    renderer->castShadows = false;
    renderer->receiveShadows = true;
    if (const TexturePtr picture = renderer->SharedMaterial() ? renderer->SharedMaterial()->MainTexture() : nullptr)
        aspect = float(picture->Width()) / picture->Height();

    MeshData quad;
    for (const Vector2 corner : {Vector2(0, 1), Vector2(1, 1), Vector2(0, 0), Vector2(1, 0)}) {
        quad.positions.emplace_back((corner.x - 0.5f) * aspect, 0, corner.y - 0.5f);
        quad.normals.push_back(Vector3::Up);
        quad.uv[0].push_back(uv.Min() + Vector2::Scale(uv.Size(), corner));
    }
    // The two triangles share the diagonal between corners 1 and 2 and wind the same way, so both
    // face the same side.
    quad.subMeshes = {{0, 1, 2, 2, 1, 3}};
    MathV::CalcTangent(quad);
    renderer->SetMesh(std::make_shared<Mesh>(std::move(quad), "quad"));
}
