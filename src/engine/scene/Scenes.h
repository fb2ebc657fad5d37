#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

enum class SceneMode {
    Single,    ///< Replaces all loaded scenes, becomes the active one and restarts level time.
    Additive,  ///< Joins the loaded scenes.
};

/// A scene load under way. Loads are activated in the order they were asked for.
class SceneLoad {
public:
    static constexpr float HeldProgress = 0.9f;

    float Progress() const { return progress; }
    bool IsDone() const { return progress >= 1; }
    /// A scene that is absent or broken is logged as an error, and its load ends done and failed.
    bool Failed() const { return failed; }

    /// While false, the load stops at `HeldProgress`.
    bool allowActivation = true;

private:
    friend class Scenes;
    std::string name;
    SceneMode mode = SceneMode::Single;
    float progress = 0;
    bool failed = false;
    std::shared_ptr<class Document> document;
};

/// The loaded scenes. They change only at the start of a frame, before input.
class Scenes {
public:
    /// The scene is there, with its hooks run, at the start of the next frame.
    static void Load(const std::string& name, SceneMode mode = SceneMode::Single);
    static std::shared_ptr<SceneLoad> LoadAsync(const std::string& name, SceneMode mode = SceneMode::Single);
    /// Loads inside the call. For start-up, tools and tests; a hook uses `Load`. Throws when the scene is absent or
    /// broken.
    static void LoadNow(const std::string& name, SceneMode mode = SceneMode::Single);

    static bool Exists(const std::string& name);

    /// While a scene that replaces the others is built beside them, before they are freed. What it loads and can read
    /// again may let its memory go meanwhile, and take it back in an `AfterScenesFreed` hook: the two scenes together
    /// would be the most that the game ever holds, a race and the lobby after it.
    static bool BuildsBesideOthers();

    /// The scene that takes new root objects.
    static const std::string& ActiveName();
    static std::vector<Ref<SceneObject>> ActiveRoots();

private:
    friend class World;
    static void AdvanceLoads();
    /// `atFrameStart`: nothing of the frame has run yet, so the scenes that are replaced can be freed at once.
    static void Activate(const std::string& name, const Document& document, SceneMode mode, bool atFrameStart);
};

/// Is called when a scene that replaces the others has freed their objects, before its own are created, so that what
/// only they held can go first: `const OnScenesFreed release([] { ... });` at file scope.
struct OnScenesFreed {
    explicit OnScenesFreed(void (*hook)());
};

/// Is called after every `OnScenesFreed` hook, so once what the old scenes alone held has gone, still before the new
/// scene's objects are created.
struct AfterScenesFreed {
    explicit AfterScenesFreed(void (*hook)());
};
