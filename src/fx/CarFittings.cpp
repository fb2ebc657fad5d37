#include "fx/CarFittings.h"

#include "engine/render/GpuContext.h"
#include "engine/render/Painter.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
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
    for (const ShaderPtr& shader : lateShaders)
        for (uint32_t keywordBits = 0; keywordBits < 1u << shader->keywords.size(); ++keywordBits)
            shader->Program(0, keywordBits);
}
