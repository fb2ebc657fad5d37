/*
 * Lays glowing covers over a car by drawing its meshes again with other materials.
 * StartCoverEffect ranks the wanted cover against the running one, ends the old one and hands over
 * to one of three start methods. Tick and FlashStep then move the pick-up's flash on until it ends
 * itself, the boost's lava stays until EndCoverEffect, and the endless shimmer runs as a routine.
 * The materials are built from saverBody, which has to be filled first. PrepareCovers does the
 * making and first drawing ahead of need.
 */
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "fx/CarFittings.h"
#include "fx/CarRendering.h"
#include "fx/Layers.h"
#include "track/CarDriving.h"
#include "wire/MathV.h"

namespace {

const PropertyId tilingId = "_Tiling", offsetId = "_Offset", darkId = "_Dark", scrollId = "_Scroll";

constexpr float twinkleSeconds = 0.06f;
constexpr float flashTiling = 0.7f, flashTilingDrop = 0.6f;
constexpr float shimmerTiling = 0.6f, shimmerTilingSwing = 0.15f, shimmerPeriodSeconds = 3;
/// After the ghost's own meshes have filled the depth buffer.
constexpr int shimmerQueue = 3002;

struct Lava {
    Color bright, dark;
};
constexpr Lava orangeLava{Color::Rgb(0xffae40, 0), Color::Rgb(0xff5d00, 0)};
constexpr Lava blueLava{Color::Rgb(0x40aeff, 0), Color::Rgb(0x005dff, 0)};

Ref<MeshRenderer> MakeCover(Ref<SceneObject> parent) {
    const Ref<SceneObject> cover = SceneObject::Create("CoverEffect", parent);
    cover->SetLayer(Layers::Cover);
    return cover->AddComponent<MeshRenderer>();
}

/// Software GL builds a look's code at its first draw, which would hold that frame of the race for milliseconds.
void DrawAhead(const std::vector<MaterialPtr>& materials, const MeshPtr& mesh, int layer,
               const TexturePtr& picture = {}) {
    // A mesh without submeshes would make the index below -1. Where there are more materials than
    // submeshes, the surplus is drawn on the last one: three materials over two submeshes use 0, 1
    // and 1.
    if (!mesh || mesh->SubMeshCount() == 0) return;
    for (size_t slot = 0; slot < materials.size(); ++slot)
        Graphics::DrawAhead(mesh, std::min<int>(static_cast<int>(slot), mesh->SubMeshCount() - 1), materials[slot],
                            layer, picture);
}

std::vector<MaterialPtr> ShimmerMaterials(const MaterialSaver& saver) {
    const std::vector<MaterialPtr> materials = ShaderReplacer::Replace("inchant", saver);
    for (const MaterialPtr& material : materials) material->SetQueue(shimmerQueue);
    return materials;
}

}  // namespace

// Moves on by one picture a call at most; time left over stays in the clock. With steps of 0.016 s
// the second call brings the clock to 0.032, which leaves 0.002 and picks picture 0; the fourth
// brings it to 0.034 and picks picture 1. After picture 15 comes 0 again.
const TexturePtr& CarRendering::CoverFrames::Advance(float seconds) {
    clock += seconds;
    if (clock > frameSeconds) {
        clock -= frameSeconds;
        shown = std::exchange(next, (next + 1) % frameCount);
    }
    return CarFittings::single->coverInchant.at(shown);
}

void CarRendering::StartCoverEffect(CoverType type) {
    // The order of the enum is the rank: a lower cover does not replace a higher one. An equal one
    // is refused too, except the flash, which a new pick-up starts over.
    if (type < coverType || (type == coverType && type != CoverType::Inchant) || !trBody) return;
    if (coverType != CoverType::None) EndCoverEffect();
    if (!saverBody) RefreshLOD();

    _make_body();
    // Set at each start, since the shown body may have changed since the last one.
    coverBody->SetMesh(ShownBody()->SharedMesh());
    coverType = type;
    switch (type) {
        case CoverType::Inchant: _start_cover_inchant(); break;
        case CoverType::Magma: _start_cover_magma(); break;
        default: _start_cover_inchant_infinity();
    }
    coverBody->Owner()->SetActive(true);
}

// The endless cover is left on, as its routine has no way out. The lava leaves nothing to undo, so
// hiding the cover is enough; the object and its materials are kept for the next start.
void CarRendering::EndCoverEffect() {
    if (coverType == CoverType::InchantInfinity) return;
    if (coverType == CoverType::Inchant) _end_cover_inchant();
    coverType = CoverType::None;
    if (coverBody) coverBody->Owner()->SetActive(false);
}

// Keeps the property's red, green and blue. Like the two setters below, it needs a cover to have
// been made and reaches the first material alone.
void CarRendering::SetAlpha(std::string_view key, float alpha) {
    Material& cover = *coverBody->SharedMaterial();
    cover.SetColor(key, cover.GetColor(key).WithAlpha(alpha));
}

void CarRendering::SetFloat(std::string_view key, float val) { coverBody->SharedMaterial()->SetFloat(key, val); }

void CarRendering::SetVector(std::string_view key, Vector4 val) { coverBody->SharedMaterial()->SetVector(key, val); }

void CarRendering::_make_body() {
    if (!coverBody) coverBody = MakeCover(trBody);
}

// Adds to coverWheels without clearing it, which suits a cover that starts once: StartCoverEffect
// refuses a second start of the endless one.
void CarRendering::_make_wheels() {
    for (const Ref<MeshRenderer> wheel : WheelRenderers())
        coverWheels.emplace_back(MakeCover(wheel->Owner()))->SetMesh(wheel->SharedMesh());
}

void CarRendering::_start_cover_inchant() {
    if (inchantMaterials.empty()) inchantMaterials = ShaderReplacer::Replace("inchant", *saverBody);
    coverBody->SetSharedMaterials(inchantMaterials);
    Material& cover = *coverBody->SharedMaterial();
    cover.SetMainColor(coverColor);
    cover.SetVector(offsetId, {coverVector, 0});
    SetBodyColor(Color::White);
    // A fresh value also takes the pictures back to the first, so a flash cut short leaves nothing
    // behind.
    flash = {.elapsed = Time::Delta(), .twinkle = true, .on = true};
    FlashStep();  // its first frame is the pick-up's own
}

void CarRendering::_end_cover_inchant() {
    flash.on = false;
    SetBodyColor(mainColor);
}

void CarRendering::Tick() {
    if (!flash.on) return;
    flash.elapsed += Time::Delta();
    FlashStep();
}

// Goes by the time elapsed: white paint up to 0.06 s, then coverCarColor, then from 0.4 s a fade
// to the car's own paint while the cover goes from white to black. At 0.7 s faded is (0.7 - 0.4) /
// 0.6 = 0.5, so both are half way.
void CarRendering::FlashStep() {
    Material& cover = *coverBody->SharedMaterial();
    const float elapsed = flash.elapsed;
    if (flash.twinkle) {
        flash.twinkle = elapsed <= twinkleSeconds;
        if (!flash.twinkle) SetBodyColor(coverCarColor);
    } else if (elapsed > INCHANT_FADE_TIME) {
        const float faded = (elapsed - INCHANT_FADE_TIME) / INCHANT_FADE_LENGTH;
        SetBodyColor(Color::LerpUnclamped(coverCarColor, mainColor, faded));
        cover.SetMainColor(Color::LerpUnclamped(Color::White, Color::Black, faded));
    }
    cover.SetMainTexture(flash.frames.Advance(Time::Delta()));
    cover.SetFloat(tilingId, flashTiling - flashTilingDrop * MathV::RATE_DEC(elapsed));
    // A long last frame can carry the fade past 1, as at 1.03 s, where it is 1.05; ending the
    // cover then sets the paint to exactly mainColor.
    if (elapsed >= INCHANT_TIME) EndCoverEffect();
}

void CarRendering::_start_cover_magma() {
    if (magmaMaterials.empty()) magmaMaterials = ShaderReplacer::Replace("magmaflow", *saverBody);
    coverBody->SetSharedMaterials(magmaMaterials);
    SetBodyColor(mainColor);
    DressMagma(*coverBody->SharedMaterial());
}

// Measures the detailed body even when the simple one is shown, so mrBodyHD and its mesh have to
// exist.
void CarRendering::DressMagma(Material& cover) const {
    // The picture runs from tail to nose.
    const float front = mrBodyHD->SharedMesh()->LocalBounds().max.z;
    cover.SetMainTexture(CarFittings::single->coverMagma);
    cover.SetTextureOffset(Material::MainTextureId(), {0, 0.5f});
    // With a front of 2 the scale is 0.25, which together with the offset of 0.5 takes -2 to 0 and
    // 2 to 1.
    cover.SetTextureScale(Material::MainTextureId(), {1, 0.5f / front});
    const Lava& lava = isBlueMagma ? blueLava : orangeLava;
    cover.SetMainColor(lava.bright);
    cover.SetColor(darkId, lava.dark);
    // Where a new material would start, for the lava of the boost before.
    cover.SetFloat(scrollId, 0);
}

void CarRendering::PrepareCovers() {
    if (!trBody || !saverBody) return;
    _make_body();
    // A cover may already be running, and then has to stay visible.
    coverBody->Owner()->SetActive(coverType != CoverType::None);
    if (inchantMaterials.empty()) inchantMaterials = ShaderReplacer::Replace("inchant", *saverBody);
    if (!inchantMaterials.empty()) {
        // Each is set as the flash starts.
        Material& cover = *inchantMaterials[0];
        cover.SetMainColor(cover.MainColor());
        cover.SetVector(offsetId, cover.GetVector(offsetId));
        cover.SetMainTexture(cover.MainTexture());
        cover.SetFloat(tilingId, cover.GetFloat(tilingId));
    }
    if (magmaMaterials.empty()) magmaMaterials = ShaderReplacer::Replace("magmaflow", *saverBody);
    if (!magmaMaterials.empty() && CarFittings::single && mrBodyHD && mrBodyHD->SharedMesh())
        DressMagma(*magmaMaterials[0]);
    // The cover's own list takes its room now: each start copies a kept one into it.
    if (coverType == CoverType::None) coverBody->SetSharedMaterials(magmaMaterials);
    DrawLooksAhead();
}

void CarRendering::DrawLooksAhead() const {
    const MeshPtr& body = ShownBody()->SharedMesh();
    const TexturePtr flash = CarFittings::single && !CarFittings::single->coverInchant.empty()
                                 ? CarFittings::single->coverInchant.front()
                                 : nullptr;
    DrawAhead(inchantMaterials, body, coverBody->Owner()->Layer(), flash);
    DrawAhead(magmaMaterials, body, coverBody->Owner()->Layer());
    // A car that fades wears ghost materials under see-through copies of its own.
    const int layer = ShownBody()->Owner()->Layer();
    DrawAhead(ShaderReplacer::Replace("ghost", *saverBody), body, layer);
    DrawAhead(ShaderReplacer::ReplaceCopyProperties("transparent", *saverBody), body, layer);
    const std::vector<Ref<MeshRenderer>> wheels = WheelRenderers();
    if (!saverWheel || wheels.empty()) return;
    // One wheel is enough, as the wheels take their looks from the same saver.
    const MeshPtr& wheel = wheels.front()->SharedMesh();
    DrawAhead(ShaderReplacer::Replace("ghost", *saverWheel), wheel, wheels.front()->Owner()->Layer());
    DrawAhead(ShaderReplacer::ReplaceCopyProperties("transparent", *saverWheel), wheel,
              wheels.front()->Owner()->Layer());
}

void CarRendering::_start_cover_inchant_infinity() {
    coverBody->SetSharedMaterials(ShimmerMaterials(*saverBody));
    if (saverWheel) {
        _make_wheels();
        const std::vector<MaterialPtr> forWheels = ShimmerMaterials(*saverWheel);
        for (const Ref<MeshRenderer> cover : coverWheels) cover->SetSharedMaterials(forWheels);
    }
    WearGhostMaterials();
    // Started last, because the routine picks up the cover materials as it begins.
    Start(Shimmer());
}

// Runs on unscaled time, so a slowed game clock does not slow it. The tiling swings around 0.6:
// 0.75 at 0.75 s, 0.45 at 2.25 s and back to 0.6 at 3 s, where the clock wraps without a jump.
Routine CarRendering::Shimmer() {
    std::vector<MaterialPtr> covers{coverBody->SharedMaterial()};
    // The wheel covers share one list of materials, so changing the first wheel's reaches the
    // others.
    if (!coverWheels.empty()) covers.push_back(coverWheels[0]->SharedMaterial());
    for (const MaterialPtr& cover : covers) cover->SetVector(offsetId, {coverVector, 0});

    CoverFrames frames;
    for (float clock = 0;; co_await NextFrame()) {
        const TexturePtr frame = frames.Advance(Time::UnscaledDelta());
        clock = Math::Repeat(clock + Time::UnscaledDelta(), shimmerPeriodSeconds);
        const float tiling = shimmerTiling + shimmerTilingSwing * std::sin(2 * Math::Pi * clock / shimmerPeriodSeconds);
        // Worked out each frame, so the shimmer follows the ghost's alpha; driving has to be set.
        const Color color = (isRedGhost ? COLOR_RED_GHOST_INCHANT : COLOR_GHOST_INCHANT) * driving->ghostAlpha;
        for (const MaterialPtr& cover : covers) {
            cover->SetMainTexture(frame);
            cover->SetFloat(tilingId, tiling);
            cover->SetMainColor(color);
        }
    }
}
