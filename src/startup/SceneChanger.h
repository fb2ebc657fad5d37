#pragma once

#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

class Graphic;
class SceneLoad;
class Text;

/// Every change of scene: covers the screen with a wave of tiles, loads behind them, keeps the history that the back
/// key follows, and uncovers the new scene when that allows it. A new change takes over from one that still runs.
class SceneChanger : public Component {
public:
    static constexpr float PROGRESS_SCENE = 0.4f;
    static constexpr float PROGRESS_CAR = 0.4f;

    static void Describe(Type<SceneChanger>& type);

    static void StartStandard(const std::string& sceneName, TexturePtr texture = {});
    /// Shows a gauge and a tip until the race has reported full progress.
    static void EnterTheRace(const std::string& sceneName, TexturePtr texture);
    static void RestartApp();
    static void SetProgress(float progress);

    /// Set exactly while a change runs.
    static inline Ref<SceneChanger> single;
    static inline float progress = 1;
    static inline bool allowFadeOut = true;
    static inline bool fadeoutStarted = false;
    static inline bool fadeoutCompleted = true;

    /// Lets the portraits' skeletons of the old scene go; the portraits fill it in.
    static inline void (*releasePortraits)() = nullptr;

    /// The talk of the race's side goal on the loading screen is the talks' own component on `raceSuggest`, which they
    /// tell and ask through these; the repeated races let it go on without its touch.
    static inline Routine (*tellSuggest)(SceneObject& talk, int16_t suggestID) = nullptr;
    static inline bool (*suggestClosed)(SceneObject& talk) = nullptr;
    static inline void (*passSuggest)(SceneObject& talk) = nullptr;

    Ref<SceneObject> raceSuggest;
    /// Goes by way of an empty scene. May be set in the frame in which the change was started.
    bool useFirstBridge = false;

private:
    using Behaviour = Routine (SceneChanger::*)();

    struct Piece {
        Ref<RectTransform> rect;
        float startTime = 0;
        bool completed = false;
    };

    static void _Create(Behaviour behaviour, const std::string& sceneName, const TexturePtr& texture);

    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;

    Routine _Standard();
    Routine _EnterTheRace();
    Routine _RestartApp();
    Routine LoadTarget(bool showProgress);
    Routine AwaitTarget(std::function<bool()> isReady, float patienceSeconds);
    void ShowLoadingPanel();
    void UpdateHistory() const;

    void PreparePieces(const TexturePtr& texture);
    Routine _FadePieceAni(bool fadein);
    bool PosePieces(float elapsed, bool fadein);

    Ref<SceneObject> objEnterTheRace, objEnterTheRaceGauge, objBlocker;
    Ref<RectTransform> rtProgressGauge;
    Ref<Text> textLoadingTooltip;

    std::vector<Piece> pieces;
    Behaviour behaviour = nullptr;
    std::string sceneName;
    std::shared_ptr<SceneLoad> load;
    float gaugeSize = 0;
};

/// In the empty scene that lets the previous one's memory go before the next is loaded.
class Bridge : public Component {
public:
    /// Loaded next, unless empty.
    static inline std::string scene;

private:
    void OnBegin() override { Start(PassOn()); }
    static Routine PassOn();
};

/// In a scene that restarts the application in place of quitting it.
class AppQuit : public Component {
    void OnBegin() override { Start(RestartSoon()); }
    static Routine RestartSoon();
};
