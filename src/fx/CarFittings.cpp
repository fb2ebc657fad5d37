#include "fx/CarFittings.h"

#include "engine/render/GpuContext.h"
#include "engine/render/Lighting.h"
#include "engine/render/Painter.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
#include "track/RaceContext.h"
#include "ui/Sounds.h"

REGISTER_COMPONENT(CarFittings, Component);

void CarFittings::Describe(Type<CarFittings>& type) {
    type.Field("headLightCone", &CarFittings::headLightCone).Field("headLightGlow", &CarFittings::headLightGlow);
    type.Field("backLightGlow", &CarFittings::backLightGlow).Field("backLightTail", &CarFittings::backLightTail);
    type.Field("wheelSpray", &CarFittings::wheelSpray).Field("siren", &CarFittings::siren);
    type.Field("shadow", &CarFittings::shadow);
    type.Field("coverMagma", &CarFittings::coverMagma).Field("coverInchant", &CarFittings::coverInchant);
    type.Field("lateSounds", &CarFittings::lateSounds).Field("lateShaders", &CarFittings::lateShaders);
}

void CarFittings::OnBegin() {
    for (const std::string& sound : lateSounds) Sounds::Caching(sound);
    if (!GpuContext::Exists() || !Painter::IsPainting()) return;
    // A picture reaches the driver when first drawn, and a software rasteriser makes its smaller copies there by
    // drawing, between two parts of the race's picture, which holds that frame until the rasteriser has caught up:
    // the cover's loop would do so for each of its frames in turn, just as it first plays.
    for (const TexturePtr& picture : coverInchant)
        if (picture) picture->Bind();
    if (coverMagma) coverMagma->Bind();
    // Of the lighting's keywords, a race turns on those of its time of day alone: by day nothing shines a spot
    // light, which only the cars' head lights do at night, when the moon casts no shadow. The driver keeps some
    // hundreds of kilobytes for each program, which would be held through the race unused.
    const Ref<RaceContext> race = RaceContext::Running();
    const PropertyId* unlit = !race ? nullptr : race->isNight ? &Lighting::ShadowsKeyword() : &Lighting::SpotKeyword();
    for (const ShaderPtr& shader : lateShaders) {
        uint32_t neverOn = 0;
        for (size_t i = 0; i < shader->keywords.size(); ++i)
            if (unlit && shader->keywords[i] == *unlit) neverOn |= 1u << i;
        for (uint32_t keywordBits = 0; keywordBits < 1u << shader->keywords.size(); ++keywordBits)
            if ((keywordBits & neverOn) == 0) shader->Program(0, keywordBits);
    }
}
