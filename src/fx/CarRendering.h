#pragma once

#include "engine/core/Enum.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

NAMED_ENUM(CoverType, int32_t, None = -1, Inchant, Magma, InchantInfinity);

/// A car's look.
class CarRendering : public Component {
public:
    void OnVisualSection();
    void AddSiren();
    void MakeRainyWheels();
    void RefreshWheelsRainy(bool forceRemove);
    void StartCoverEffect(CoverType type);
    void EndCoverEffect();
    void SetAlpha(std::string_view key, float alpha);
    void SetFloat(std::string_view key, float val);

    Color inputColor;
    Ref<SceneObject> trShadow;
    CoverType coverType = CoverType::None;
    bool isBlueMagma = false;
};
