#include "fx/CarFittings.h"

#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(CarFittings, Component);

void CarFittings::Describe(Type<CarFittings>& type) {
    type.Field("headLightCone", &CarFittings::headLightCone).Field("headLightGlow", &CarFittings::headLightGlow);
    type.Field("backLightGlow", &CarFittings::backLightGlow).Field("backLightTail", &CarFittings::backLightTail);
    type.Field("wheelSpray", &CarFittings::wheelSpray).Field("siren", &CarFittings::siren);
    type.Field("shadow", &CarFittings::shadow);
    type.Field("coverMagma", &CarFittings::coverMagma).Field("coverInchant", &CarFittings::coverInchant);
}
