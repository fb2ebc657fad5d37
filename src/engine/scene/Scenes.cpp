#include "engine/scene/Scenes.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TreeBuilder.h"
#include "engine/scene/World.h"

namespace {

std::vector<std::shared_ptr<SceneLoad>> loads;

std::vector<void (*)()>& FreedHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

std::vector<void (*)()>& AfterFreedHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

bool buildingBesideOthers = false;

const OnWorldReset forget([] { loads.clear(); });

std::shared_ptr<Document> FindDocument(const std::string& name) {
    return std::dynamic_pointer_cast<Document>(AssetSource::Current().Find("scene", name));
}

std::shared_ptr<Document> RequireDocument(const std::string& name) {
    auto document = FindDocument(name);
    if (!document) throw std::runtime_error("there is no scene '" + name + "'");
    return document;
}

/// The only loaded scene is then an empty one of that name.
Scene& ReplaceAll(const std::string& name) {
    SceneSet& scenes = SceneSet::Get();
    for (const auto& scene : scenes.loaded) Lifecycle::DestroyAll(*scene);
    Lifecycle::DestroyAll(*scenes.active);  // what the dispose hooks of later scenes created
    std::erase_if(scenes.loaded, [&](const auto& scene) { return scene.get() != scenes.active; });
    scenes.active->name = name;
    return *scenes.active;
}

}  // namespace

void Scenes::Load(const std::string& name, SceneMode mode) {
    LoadAsync(name, mode)->progress = SceneLoad::HeldProgress;
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(const std::string& name, SceneMode mode) {
    auto load = loads.emplace_back(std::make_shared<SceneLoad>());
    load->name = name;
    load->mode = mode;
    return load;
}

void Scenes::LoadNow(const std::string& name, SceneMode mode) {
    Activate(name, *RequireDocument(name), mode, /*atFrameStart*/ false);
}

void Scenes::AdvanceLoads() {
    // What the new scenes' hooks ask for waits for the next frame.
    for (size_t asked = loads.size(); asked > 0; --asked) {
        const auto load = loads.front();
        try {
            if (!load->document) load->document = RequireDocument(load->name);
            if (std::exchange(load->progress, SceneLoad::HeldProgress) < SceneLoad::HeldProgress) return;
            if (!load->allowActivation) return;
            Activate(load->name, *load->document, load->mode, /*atFrameStart*/ true);
        } catch (const std::exception& error) {
            Log::Error("Scene {} was not loaded: {}", load->name, error.what());
            load->failed = true;
        }
        load->progress = 1;
        load->document.reset();
        loads.erase(loads.begin());
    }
}

void Scenes::Activate(const std::string& name, const Document& document, SceneMode mode, bool atFrameStart) {
    // Built first: a broken scene leaves the old ones running.
    const bool freesFirst = mode == SceneMode::Single && atFrameStart;
    buildingBesideOthers = freesFirst;
    std::vector<SceneObject*> roots;
    try {
        roots = TreeBuilder::Build(document.root, /*isScene*/ true);
    } catch (...) {
        buildingBesideOthers = false;
        throw;
    }
    buildingBesideOthers = false;
    Scene& scene = mode == SceneMode::Single ? ReplaceAll(name) : SceneSet::Get().Add(name);
    if (mode == SceneMode::Single) Time::now.levelStart = Time::now.scaled;
    // The new scene's hooks make most of what it holds. Made while the old scenes' memory is still taken, the two
    // together would be the most that the game ever holds: a race and the lobby that follows it.
    if (freesFirst) {
        Lifecycle::FreeDestroyed();
        for (const auto hook : FreedHooks()) hook();
        for (const auto hook : AfterFreedHooks()) hook();
    }
    for (SceneObject* root : roots) TreeBuilder::MoveInto(*root, scene);
    Lifecycle::UpdateActivity(roots);
}

OnScenesFreed::OnScenesFreed(void (*hook)()) { FreedHooks().push_back(hook); }
AfterScenesFreed::AfterScenesFreed(void (*hook)()) { AfterFreedHooks().push_back(hook); }

bool Scenes::BuildsBesideOthers() { return buildingBesideOthers; }

bool Scenes::Exists(const std::string& name) { return FindDocument(name) != nullptr; }
const std::string& Scenes::ActiveName() { return SceneSet::Get().active->name; }

std::vector<Ref<SceneObject>> Scenes::ActiveRoots() {
    std::vector<Ref<SceneObject>> roots;
    for (const auto& root : SceneSet::Get().active->roots) roots.push_back(root.get());
    return roots;
}
