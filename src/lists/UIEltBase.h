#pragma once

#include "engine/scene/Component.h"

class RawImage;

/// The base of all rows.
class UIEltBase : public Component {
public:
    static void SetCarGrade(Ref<RawImage> image, uint8_t grade);
    static void SetCarIcon(Ref<RawImage> car, Ref<RawImage> paint, int16_t carID, int16_t colorID, bool small);
};
