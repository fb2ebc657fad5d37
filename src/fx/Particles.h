#pragma once

#include "engine/math/Color.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"
#include "fx/Presets.h"
#include "track/CarEffects.h"

class ParticleSystem;

/// Sits on each of the pool's effects: tints it, fades it, and drops the parts that only the traced car keeps.
class ParticleController : public Component {
public:
    static void Describe(Type<ParticleController>& type);

    void SetAlpha(float alpha);
    void SetColor(Color col);
    void ToggleOff();
    /// Back to the colours of the preset, for an effect that serves another key.
    void ResetColors();

    Ref<ParticleSystem> mainParticleSystem;

private:
    friend class Particles;

    struct Tint {
        MaterialPtr material;
        bool hasTintColor = false;
        Color origin;

        void Set(Color color) const;
    };

    void OnCreate() override;
    void OnBegin() override { _Ready(); }
    void _Ready();

    std::vector<Ref<ParticleSystem>> colorControl;
    std::vector<Ref<SceneObject>> enableToggle;
    std::vector<Tint> tints;
};

/// The race's particle effects. Each emits while its key is asked for every frame, and goes with its last particle:
/// it is put away then, and serves the next key that asks for its preset, so that a race makes each effect once.
class Particles : public Component {
public:
    static constexpr int SPARK = 1000000;
    static constexpr int SPARK_GLASS = 2000000;
    static constexpr int SPARK_SHORT = 3000000;
    static constexpr int SMOKE_DUST = 4000000;
    static constexpr int SMOKE_DRIFT = 5000000;
    static constexpr int BOOSTER = 6000000;
    static constexpr int DROP_ITEM = 7000000;
    /// A car's fence spark, which it has only once.
    static constexpr int OPTION_FENCE = 999;
    /// The traced car's booster keeps its extra parts; any other car's loses them.
    static constexpr int OPTION_ON = 999;
    static constexpr int OPTION_OFF = 998;
    /// Roll-over smoke takes this plus the wheel's index.
    static constexpr int OPTION_ABALONE = 10;

    /// How many effects of a preset a race shows at once.
    struct Ready {
        static void Describe(Type<Ready>& type);
        Ref<SceneObject> preset;
        int count = 0;
    };

    static void Describe(Type<Particles>& type);

    /// Makes the effects of `ready`, with room for their particles, and puts them away for the first keys that ask
    /// for their presets, so that a race's frames make none. Behind the loading screen, once.
    void MakeReady();

    static constexpr int KEY(int particleId, int uid, int option) { return CarEffects::Key(particleId, uid, option); }

    /// `name` is in lower case, and matters only for a key without an effect.
    void Create(std::string_view name, int key, Vector3 position, Quaternion rotation);
    void Create(std::string_view name, int particleId, int uid, int option, Vector3 position, Quaternion rotation) {
        Create(name, KEY(particleId, uid, option), position, rotation);
    }
    void SetAlpha(int key, float alpha);
    void SetColor(int key, Color color);
    bool Exist(int key) { return Find(key) != nullptr; }

    static inline Ref<Particles> single;

private:
    static constexpr int optionsPerUid = CarEffects::OptionsPerUid;

    struct Instance {
        int key = 0;
        Ref<ParticleController> controller;
        Ref<SceneObject> preset;
        bool used = false;  ///< Asked for in this frame.
    };

    void OnCreate() override { single = this; }
    void OnBegin() override;
    void LateTick() override;

    Instance* Find(int key);
    Instance* Add(std::string_view name, int key);
    /// A put-away effect of that preset, with or without its extra parts.
    Ref<ParticleController> TakeSpare(const Ref<SceneObject>& preset, bool toggledOff);

    std::vector<Ref<SceneObject>> presetList;
    std::vector<Ready> ready;
    Presets presets;
    std::vector<Instance> particles;  ///< By rising key.
    std::vector<Instance> spares;     ///< Hidden; the key says whether the extra parts are gone.
};

/// Destroys a one-shot effect when its particle systems have run their time, or when it is hidden.
class ParticleAutoDestroyer : public Component {
private:
    void OnCreate() override;
    void Tick() override;
    void OnDeactivate() override;

    std::optional<float> wait;  ///< Level time.
};
