/*
 * Lists a camera preset's fields for reflection and blends two presets number by number.
 */
#include "race/ViewSetup.h"

#include "engine/scene/Reflection.h"

void ViewSetup::Describe(Type<ViewSetup>& type) {
    type.Field("name", &ViewSetup::name)
        .Field("FORWARD_F", &ViewSetup::FORWARD_F)
        .Field("FORWARD_LOOK", &ViewSetup::FORWARD_LOOK)
        .Field("ADJUST_HEIGHT_ANGLE", &ViewSetup::ADJUST_HEIGHT_ANGLE)
        .Field("DISTANCE_FROM_CAR", &ViewSetup::DISTANCE_FROM_CAR)
        .Field("RATE_FROM_BOTTOM_SCREEN", &ViewSetup::RATE_FROM_BOTTOM_SCREEN)
        .Field("FOV", &ViewSetup::FOV);
}

void ViewSetup::Lerp(const ViewSetup& s, const ViewSetup& e, float rate) {
    // A new number has to be added here too, or a mix keeps its old value. FOV 70 and 90 at 0.25
    // give 75. Each field is read before it is written, so `s` may be this object itself.
    for (const auto number : {&ViewSetup::FORWARD_F, &ViewSetup::FORWARD_LOOK, &ViewSetup::ADJUST_HEIGHT_ANGLE,
                              &ViewSetup::DISTANCE_FROM_CAR, &ViewSetup::RATE_FROM_BOTTOM_SCREEN, &ViewSetup::FOV})
        this->*number = Math::Lerp(s.*number, e.*number, rate);
}
