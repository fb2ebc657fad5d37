/*
 * Turns one chosen colour into the car's paint and puts it on, at once through SetColor or as a
 * two-second sweep through Painting. Both begin with TakeColor, which works out the body and
 * reflection colours without touching a material. ShareMaterials, run by SetColor, finds the
 * gradient materials that the rest writes to; while these are empty, colour changes are passed
 * over.
 */
#include "data/Data.h"
#include "data/DictCar.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "fx/CarRendering.h"
#include "track/DropItemType.h"
#include "ui/Sounds.h"
#include "wire/MathV.h"

namespace {

const PropertyId reflectColorId = "_ReflectColor", sweepOffsetId = "_Offset", strokeId = "_PaintTex";

constexpr float paintShare = 0.8f;
/// The reflection is this much white and this much of the paint.
constexpr float reflectShare = 0.25f;
constexpr float shininess = 0.2f;
constexpr float paintingVolume = 0.7f;
/// The sweep runs on until its ragged edge has left the nose.
constexpr float sweepOverrunMetres = 0.5f;

int16_t LadenColorId(DropItemType itemType) {
    switch (itemType) {
        case DropItemType::Blue: return 10;
        case DropItemType::Fuel: return 8;
        case DropItemType::Thunder: return 19;
        default: return 4;
    }
}

}  // namespace

// Item kinds without a case of their own use colour 4; a colour missing from the table gives
// white.
Color CarRendering::GetLadenColor(DropItemType itemType) {
    const auto* row = Data::Car().GetCarColor(LadenColorId(itemType));
    return row ? row->GetColor() : Color::White;
}

// Takes out repeated marks too, as a copy of a copy can carry two: "Wax (Instance) (Instance)"
// becomes "Wax".
std::string CarRendering::RMI(std::string str) {
    constexpr std::string_view mark = " (Instance)";
    for (size_t at; (at = str.find(mark)) != std::string::npos;) str.erase(at, mark.size());
    return str;
}

// For an orange of (1, 0.5, 0) mainColor is (0.8, 0.4, 0) and reflectColor (0.5, 0.375, 0.25),
// both with alpha 1. inputColor keeps the colour as given, for SweepPaint to compare.
bool CarRendering::TakeColor(Color col) {
    if (!trBody) {
        Log::Error("Can not find car({}) body", Name());
        return false;
    }
    inputColor = col;
    mainColor = (col * paintShare).WithAlpha(1);
    reflectColor = ((col + Color::White) * reflectShare).WithAlpha(1);
    return true;
}

void CarRendering::SetColor(Color col, const TexturePtr& cubemap) {
    if (IsRivalGhost()) col = isRedGhost ? COLOR_RED_GHOST : COLOR_GHOST;
    if (!TakeColor(col)) return;
    ShareMaterials(cubemap);
    if (!gradient && !gradientWax) Log::Warning("Car({}) has no paint material", Name());
    _set_gradient_color();
}

// Leaves one material per name on the detailed body and lends it to the simple one, so that one
// colour change reaches both. If slots 0 and 2 both hold "Gradient (Instance)", slot 2 takes over
// slot 0's material, and the simple body then picks it up by name. A simple slot without a
// namesake keeps its own.
void CarRendering::ShareMaterials(const TexturePtr& cubemap) {
    std::map<std::string, MaterialPtr> dicMaterials;
    std::vector<MaterialPtr> slots = mrBodyHD->OwnMaterials();
    for (MaterialPtr& material : slots) {
        material->name = RMI(material->name);
        material = dicMaterials.emplace(material->name, material).first->second;
    }
    mrBodyHD->SetSharedMaterials(slots);

    for (const auto& [name, material] : dicMaterials) {
        material->SetColor("_SpecColor", Color::White);
        material->SetFloat("_Shininess", shininess);
        if (cubemap && name.find("Wax") != std::string::npos) material->SetTexture("_Cube", cubemap);
    }
    const auto named = [&](const std::string& name) {
        // The test comes first because dicMaterials[name] would add an empty entry.
        return dicMaterials.contains(name) ? dicMaterials[name] : nullptr;
    };
    gradient = named("Gradient");
    gradientWax = named("GradientWax");
    if (!mrBodySD) return;

    slots = mrBodySD->OwnMaterials();
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        if (const MaterialPtr shared = named(RMI(slots[slot]->name)))
            slots[slot] = shared;
        else
            Log::Error("{} had no RMI({}) in dicMaterials. ( sds idx: {} )", Name(), slots[slot]->name, slot);
    }
    mrBodySD->SetSharedMaterials(slots);
}

// Leaves mainColor alone, so that a cover can tint the car and go back to it.
void CarRendering::SetBodyColor(Color color) {
    if (gradient) gradient->SetMainColor(color);
    if (gradientWax) gradientWax->SetMainColor(color);
}

void CarRendering::_set_gradient_color() {
    SetBodyColor(mainColor);
    if (gradientWax) gradientWax->SetColor(reflectColorId, reflectColor);
}

void CarRendering::Painting(Color col, std::vector<TexturePtr> painingTex) {
    if (!TakeColor(col)) return;
    paintStrokes = std::move(painingTex);
    // A running sweep is not broken off: it sees the new inputColor at its end and goes round
    // again.
    if (!painting) Start(SweepPaint());
}

void CarRendering::SetPaintShaders(bool sweeping) {
    const std::string variant = sweeping ? " (Painting)" : "";
    if (gradient) gradient->SetShader(Shader::Find("Legacy Shaders/Diffuse" + variant));
    if (gradientWax) gradientWax->SetShader(Shader::Find("Legacy Shaders/Reflective/Specular" + variant));
}

Routine CarRendering::SweepPaint() {
    painting = true;
    const float length = mrBodyHD->SharedMesh()->LocalBounds().Size().z;
    Color painted;
    do {
        painted = inputColor;
        Sounds::Play("painting", paintingVolume);
        SetPaintShaders(true);
        // The old colours have to be copied before _set_gradient_color overwrites them.
        for (const MaterialPtr& paint : {gradient, gradientWax})
            if (paint) paint->SetColor("_ColorOld", paint->MainColor());
        if (gradientWax) gradientWax->SetColor("_ReflectColorOld", gradientWax->GetColor(reflectColorId));
        _set_gradient_color();

        size_t stroke = 0;
        for (float elapsed = 0; elapsed < PAINTING_TIME; ++stroke) {
            // Capped so that the last step lands on exactly the full time, whatever the frame
            // rate.
            elapsed = std::min(PAINTING_TIME, elapsed + Time::UnscaledDelta());
            // For a car 4 long the two ends are -4 and 4.5.
            const float offset =
                Math::Lerp(-length, length + sweepOverrunMetres, MathV::RATE_DEC(elapsed / PAINTING_TIME));
            for (const MaterialPtr& paint : {gradient, gradientWax}) {
                if (!paint) continue;
                paint->SetFloat(sweepOffsetId, offset);
                if (!paintStrokes.empty()) paint->SetTexture(strokeId, paintStrokes[stroke % paintStrokes.size()]);
            }
            co_await NextFrame();
        }
    } while (painted != inputColor);
    SetPaintShaders(false);
    painting = false;
}
