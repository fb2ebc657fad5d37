/*
 * Runs particle effects by key, each kept going only while callers ask for it again. Create starts
 * or moves an effect and marks it as used; LateTick stops those not marked since its last pass and
 * puts at most one finished effect a frame among the spares, from where Add takes it again.
 * `particles` must stay sorted by key, because lookups are binary searches. Fades and tints act on
 * materials that belong to the instance and are undone when a spare is reused. Apart from this, a
 * small component destroys its own object once its particle systems have had their time.
 */
#include "fx/Particles.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(Particles, Component);
REGISTER_COMPONENT(ParticleController, Component);
REGISTER_COMPONENT(ParticleAutoDestroyer, Component);

namespace {

const PropertyId tintId = "_TintColor";

/// Effects alive at once in a busy race, so that the lists never grow in one.
constexpr size_t usualEffects = 64;

// The option is the key's remainder, so it can be read back from the key of a stored instance.
bool IsToggledOff(int key) { return key % CarEffects::OptionsPerUid == Particles::OPTION_OFF; }

}  // namespace

void Particles::Ready::Describe(Type<Ready>& type) {
    type.Field("preset", &Ready::preset).Field("count", &Ready::count);
}

void Particles::Describe(Type<Particles>& type) {
    type.Field("presets", &Particles::presetList).Field("ready", &Particles::ready);
}

void Particles::OnBegin() {
    presets.Fill(presetList);
    particles.reserve(usualEffects);
    spares.reserve(usualEffects);
}

// To be called again each frame for a lasting effect: the first call for a key adds an instance,
// later ones move it and keep LateTick from stopping it.
void Particles::Create(std::string_view name, int key, Vector3 position, Quaternion rotation) {
    Instance* instance = Find(key);
    if (!instance && !(instance = Add(name, key))) return;
    instance->used = true;
    SceneObject& effect = *instance->controller->Owner();
    effect.SetLocalPosition(position);
    effect.SetLocalRotation(rotation);
    ParticleSystem& system = *instance->controller->mainParticleSystem;
    // Also restarts an effect that LateTick stopped but whose last particles are still alive.
    if (!system.IsPlaying()) system.Play();
}

void Particles::MakeReady() {
    size_t made = 0;
    for (const Ready& wanted : ready) {
        if (!wanted.preset) continue;
        // Spares already there count towards the number wanted: with 2 kept of 5, three are made,
        // and a repeated call makes none.
        const auto kept = std::ranges::count(spares, wanted.preset, &Instance::preset);
        for (auto count = kept; count < wanted.count; ++count, ++made) {
            const Ref<ParticleController> controller =
                Instantiate(wanted.preset, Owner())->GetOrAddComponent<ParticleController>();
            controller->mainParticleSystem->Reserve();
            // Prepares the materials now, so that the first fade or tint during the race does not
            // have to.
            controller->_Ready();
            controller->Owner()->SetActive(false);
            // Key 0 is a placeholder. TakeSpare reads only the toggle option from it, and Add
            // stores the real key.
            spares.push_back({0, controller, wanted.preset});
        }
    }
    // Every effect may be shown, or put away, at once.
    const size_t effects = particles.size() + spares.size() + usualEffects;
    particles.reserve(effects);
    spares.reserve(effects);
}

// The result points into the vector, so it is valid only until the next insertion or erasure.
Particles::Instance* Particles::Find(int key) {
    const auto found = std::ranges::lower_bound(particles, key, {}, &Instance::key);
    return found != particles.end() && found->key == key ? &*found : nullptr;
}

Particles::Instance* Particles::Add(std::string_view name, int key) {
    const Ref<SceneObject> preset = presets.Find(name);
    if (!preset) {
        Log::Error("Can not found particle '{}'", name);
        return nullptr;
    }
    // The toggle state has to match as well as the preset, since ToggleOff destroys parts for good
    // and a spare cannot get them back.
    Ref<ParticleController> controller = TakeSpare(preset, IsToggledOff(key));
    if (!controller) {
        controller = Instantiate(preset, Owner())->GetOrAddComponent<ParticleController>();
        if (IsToggledOff(key)) controller->ToggleOff();
    }
    return &*particles.insert(std::ranges::lower_bound(particles, key, {}, &Instance::key), {key, controller, preset});
}

Ref<ParticleController> Particles::TakeSpare(const Ref<SceneObject>& preset, bool toggledOff) {
    // A spare whose controller no longer exists is passed over.
    const auto spare = std::ranges::find_if(spares, [&](const Instance& instance) {
        return instance.preset == preset && IsToggledOff(instance.key) == toggledOff && instance.controller;
    });
    if (spare == spares.end()) return nullptr;
    const Ref<ParticleController> controller = spare->controller;
    spares.erase(spare);
    // Removes the last user's fade or tint before the effect is shown again.
    controller->ResetColors();
    controller->Owner()->SetActive(true);
    return controller;
}

void Particles::SetAlpha(int key, float alpha) {
    if (const Instance* instance = Find(key)) instance->controller->SetAlpha(alpha);
}

void Particles::SetColor(int key, Color color) {
    if (const Instance* instance = Find(key)) instance->controller->SetColor(color);
}

void Particles::LateTick() {
    for (Instance& instance : particles) {
        ParticleSystem& system = *instance.controller->mainParticleSystem;
        // The exchange stands first so that the mark is cleared in every pass, even for a system
        // that has already stopped.
        if (!std::exchange(instance.used, false) && system.IsPlaying()) system.Stop();
    }
    // One a frame, to spread the cost.
    const auto finished = std::ranges::find_if(
        particles, [](const Instance& instance) { return !instance.controller->mainParticleSystem->IsAlive(); });
    if (finished == particles.end()) return;
    finished->controller->Owner()->SetActive(false);
    // Copied before the erasure, which invalidates the iterator. The old key goes along and tells
    // TakeSpare whether parts were toggled off.
    spares.push_back(*finished);
    particles.erase(finished);
}

void ParticleController::Describe(Type<ParticleController>& type) {
    type.Field("colorControl", &ParticleController::colorControl);
    type.Field("enableToggle", &ParticleController::enableToggle);
}

void ParticleController::OnCreate() { mainParticleSystem = GetComponent<ParticleSystem>(); }

void ParticleController::_Ready() {
    // The originals are read only once; a second reading could take a faded colour for the
    // original.
    if (!tints.empty()) return;
    for (const Ref<ParticleSystem> system : colorControl) {
        if (!system) continue;
        const MaterialPtr material = system->OwnMaterial();
        const bool hasTintColor = material->HasProperty(tintId);
        // Without the tint property the main colour is used, and Set picks the same one by this
        // flag.
        tints.push_back({material, hasTintColor, hasTintColor ? material->GetColor(tintId) : material->MainColor()});
        // Its own slot from the start, so that a first fade makes none.
        tints.back().Set(tints.back().origin);
    }
}

void ParticleController::Tint::Set(Color color) const {
    material->SetColor(hasTintColor ? tintId : Material::MainColorId(), color);
}

void ParticleController::SetAlpha(float alpha) {
    _Ready();
    // Scaled from the original and not from the current colour, so calls do not add up: 0.8 at an
    // alpha of 0.5 gives 0.4 every time.
    for (const Tint& tint : tints) tint.Set(tint.origin.WithAlpha(tint.origin.a * alpha));
}

void ParticleController::SetColor(Color col) {
    _Ready();
    // Replaces the alpha too. A later SetAlpha starts from the original again and so drops this
    // colour.
    for (const Tint& tint : tints) tint.Set(col);
}

void ParticleController::ResetColors() {
    for (const Tint& tint : tints) tint.Set(tint.origin);
}

void ParticleController::ToggleOff() {
    for (const Ref<SceneObject> part : enableToggle) Destroy(part);
}

void ParticleAutoDestroyer::OnCreate() {
    // Keeps the latest end: a duration of 2 with a delay of 1 and one of 2.5 without delay give 3
    // seconds from now.
    for (const Ref<ParticleSystem> system : Owner()->GetComponentsInChildren<ParticleSystem>())
        wait = std::max(wait.value_or(0), Time::Level() + system->duration + system->startDelay);
    // With no particle system there is no end to wait for, so only this component goes and the
    // object stays.
    if (!wait) Destroy(this);
}

void ParticleAutoDestroyer::Tick() {
    if (wait && Time::Level() >= *wait) Destroy(Owner());
}

void ParticleAutoDestroyer::OnDeactivate() {
    // Once switched off, it would get no further Tick to reach its time, so the object goes now.
    // Without `wait` the object is spared, as OnCreate intends to remove the component alone.
    if (wait) Destroy(Owner());
}

namespace {

// Gives the cars their sparks, smoke and flames.
const bool hooked = (carEffectHooks.show =
                         [](std::string_view name, int key, Vector3 position, Quaternion rotation) {
                             // With no Particles in place, the request is dropped without a
                             // message.
                             if (Particles::single) Particles::single->Create(name, key, position, rotation);
                         },
                     carEffectHooks.setAlpha =
                         [](int key, float alpha) {
                             if (Particles::single) Particles::single->SetAlpha(key, alpha);
                         },
                     carEffectHooks.setColor =
                         [](int key, Color color) {
                             if (Particles::single) Particles::single->SetColor(key, color);
                         },
                     true);

}  // namespace
