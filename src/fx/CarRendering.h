#pragma once

#include <optional>

#include "engine/core/Enum.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "fx/ShaderReplacer.h"
#include "track/CarPresence.h"

class CarDriving;
class CarPhysic;
class Light;
class LightTail;
class MeshRenderer;
class ParticleSystem;
class RaceContext;
enum class DropItemType : int32_t;

/// A car's look, in a race and in the garage: paint, level of detail, night lights, shadow blob, rain spray, siren and
/// covers. In a race the car's "Body" has the children "HD" and "SD"; in the garage it carries the one mesh itself.
class CarRendering : public CarLook {
public:
    static constexpr float SHADOW_EXPAND = 0.62f;
    static constexpr float PAINTING_TIME = 2;
    static constexpr Color COLOR_GHOST{0, 1, 0, 0};
    static constexpr Color COLOR_RED_GHOST{1, 0, 0, 0};

    static constexpr float INCHANT_TIME = 1;
    static constexpr float INCHANT_FADE_TIME = 0.4f;
    static constexpr float INCHANT_FADE_LENGTH = 0.6f;
    static constexpr Color COLOR_GHOST_INCHANT{0.25f, 1, 0.25f, 1};
    static constexpr Color COLOR_RED_GHOST_INCHANT{1, 0.25f, 0.25f, 1};

    /// Runs when the component is added, and only once.
    void Init();
    /// Once all cars of the race exist.
    void OnReady();
    /// Only the traced car shows its detailed body.
    void RefreshLOD();
    void OnVisualSection() override;

    // Paint

    void SetColor(Color col, const TexturePtr& cubemap);
    /// Sweeps the new colour over the car from tail to nose, showing one of the garage's `painingTex` a frame.
    void Painting(Color col, std::vector<TexturePtr> painingTex);
    static Color GetLadenColor(DropItemType itemType);
    /// A material's name without the mark of a copy.
    static std::string RMI(std::string str);

    // Fittings

    void MakeHeadLight();
    /// A race has one spot light, which goes with the traced car.
    void InheritHeadLight(Ref<CarRendering> from);
    void EquipHeadLight(Ref<Light> light);
    void AddSiren() override;
    void MakeRainyWheels() override;
    void RefreshWheelsRainy(bool forceRemove) override;

    // Covers. The setters act on the running cover's material.

    void StartCoverEffect(CoverType type) override;
    void EndCoverEffect() override;
    void SetAlpha(std::string_view key, float alpha) override;
    void SetFloat(std::string_view key, float val) override;
    void SetVector(std::string_view key, Vector4 val);

    /// Dresses both bodies and the wheels as a ghost.
    void WearGhostMaterials();
    /// Makes the ghost's materials, which are kept while the shown body stays.
    void PrepareGhostMaterials();
    void RecoverMaterials();
    Ref<MeshRenderer> ShownBody() const { return isHD || !mrBodySD ? mrBodyHD : mrBodySD; }

    Ref<RaceContext> race;  ///< Empty in the garage, as are the next two.
    Ref<CarPhysic> physic;
    Ref<CarDriving> driving;
    Ref<SceneObject> trBody, trBodyHD, trBodySD;
    Ref<MeshRenderer> mrBodyHD, mrBodySD;
    std::optional<MaterialSaver> saverBody, saverWheel;
    bool isHD = false;

    Color mainColor;
    Color reflectColor;
    MaterialPtr gradient, gradientWax;
    bool isRedGhost = false;
    bool painting = false;

    Ref<Light> headLight;
    MaterialPtr materialShadow;
    Color colorShadow;

    Ref<MeshRenderer> coverBody;

private:
    void OnCreate() override { Init(); }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDispose() override { Destroy(trShadow); }

    bool BindBody();
    bool IsRivalGhost() const;
    std::vector<Ref<MeshRenderer>> WheelRenderers() const;
    void DressForNight();
    void MakeNightLights();
    Ref<SceneObject> Fit(Ref<SceneObject> fitting, std::string name, Vector3 place) const;
    void AddShadow();

    bool TakeColor(Color col);
    void ShareMaterials(const TexturePtr& cubemap);
    void SetBodyColor(Color color);
    void _set_gradient_color();
    void SetPaintShaders(bool sweeping);
    Routine SweepPaint();

    /// Runs through the frames of the cover's picture, by one a step at most.
    class CoverFrames {
    public:
        const TexturePtr& Advance(float seconds);

    private:
        static constexpr float frameSeconds = 0.03f;
        static constexpr int frameCount = 16;

        float clock = 0;
        int shown = 0, next = 0;
    };

    /// The pick-up's flash, a step a frame while it lasts: a routine would be made anew at each pick-up.
    struct Flash {
        float elapsed = 0;
        bool twinkle = false;
        bool on = false;
        CoverFrames frames;
    };

    void Tick() override;
    void _make_body();
    void _make_wheels();
    void _start_cover_inchant();
    void _end_cover_inchant();
    void _start_cover_magma();
    /// Every property that a boost's lava sets, at its start.
    void DressMagma(Material& cover) const;
    /// The cover and its materials, with a place for each property that a cover sets, so that a race's first pick-up
    /// or boost makes none.
    void PrepareCovers();
    /// Has the looks of its covers, fades and ghost drawn ahead, unseen.
    void DrawLooksAhead() const;
    void _start_cover_inchant_infinity();
    void FlashStep();
    Routine Shimmer();

    bool alreadyInit = false;
    bool ready = false;
    bool wearsGhostMaterials = false;
    std::vector<MaterialPtr> ghostBody, ghostWheels;
    std::vector<TexturePtr> paintStrokes;

    Ref<MeshRenderer> headLightL, headLightR;
    Ref<MeshRenderer> headLightBillboardL, headLightBillboardR, backLightBillboardL, backLightBillboardR;
    Ref<LightTail> backLightTailL, backLightTailR;
    std::vector<Ref<ParticleSystem>> wheelsRainy;

    std::vector<Ref<MeshRenderer>> coverWheels;
    /// The pick-ups' cover, made at the first and worn again: the flash sets all that it shows from its start.
    std::vector<MaterialPtr> inchantMaterials, magmaMaterials;
    Flash flash;
};
