/*
 * Covers the screen with tiles, swaps the scene behind them and uncovers the result. `_Create`
 * replaces any running changer, builds the tiles and picks the routine that `OnBegin` starts. The
 * lobby and race routines share the same path: cover, release the old scene, `LoadTarget`,
 * `AwaitTarget`, uncover, destroy the changer. The static flags and `progress` outlive each
 * changer and carry its state to and from the rest of the game, so a new change has to reset them.
 */
#include "startup/SceneChanger.h"

#include "account/AccountDataLevel.h"
#include "account/AccountDataServices.h"
#include "account/AccountOption.h"
#include "data/Data.h"
#include "data/DictLoadingToolTip.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "race/Race.h"
#include "startup/AppSetting.h"
#include "startup/AssetMgr.h"
#include "startup/Audio.h"
#include "startup/TKPlugin.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/tween/Tweens.h"
#include "wire/MathV.h"

REGISTER_COMPONENT(SceneChanger, Component);
REGISTER_COMPONENT(Bridge, Component);
REGISTER_COMPONENT(AppQuit, Component);

namespace {

constexpr float DURATION = 1;
constexpr float LIFE_PIECE = 0.25f;
constexpr float SIZE_PIECE = 64;
constexpr float PIECE_ANGLE = 180;
constexpr std::string_view SCENE_CANT_BACK_FROM = "Main";
constexpr std::string_view SCENE_CANT_BACK_TO = "Track";

constexpr int numPieceY = 20;
constexpr int pieceLayer = 18;
constexpr float lobbyPatienceSeconds = 30;
constexpr float racePatienceSeconds = 180;  // it may be waiting for other players, or for a touch
// The loading screen stays long enough for its tip and the race's side goal to be read, however fast the load.
constexpr float minLoadingScreenSeconds = 3;
constexpr float pauseBeforeRaceSeconds = 0.1f;
constexpr float panelFadeSeconds = 0.5f;

void PlayTransitionSound(const std::string& name) {
    if (!AssetMgr::obj) return;
    // Used only when there is no `Audio::single`; without loaded options the volume is 0 and the
    // sound is skipped.
    const float volume = AccountData::Option() ? AccountData::Option()->getSoundVolume() : 0;
    if (Audio::single)
        Audio::Play(name, 1);
    else if (volume > 0)
        AudioSource::PlayAt(AssetMgr::obj->GetAudio(name), {}, volume);
}

uint8_t GraphicsOption() { return AccountData::Option() ? AccountData::Option()->getGraphic() : AccountOption::HIGH; }

void ReleaseOldScene() {
    BroadCaster::Clear();
    if (SceneChanger::releasePortraits) SceneChanger::releasePortraits();
}

/// The picture's height spans the rows, and its middle is the screen's.
void Paint(SceneObject& piece, const TexturePtr& texture, int x, int y, float aspect) {
    if (!texture) return piece.AddComponent<Image>()->SetColor(Color::Black);
    constexpr float share = 1.f / numPieceY;
    const Ref<RawImage> image = piece.AddComponent<RawImage>();
    image->SetTexture(texture);
    // Rows count from the top but v from the bottom, so row 0 starts at v 0.95. At an aspect of 2,
    // u runs from -0.5 to 1.5 over 40 columns, which keeps the picture's middle at the screen's.
    image->SetUvRect({(1 - aspect) / 2 + x * share, 1 - (y + 1) * share, share, share});
}

}  // namespace

void SceneChanger::Describe(Type<SceneChanger>& type) {
    type.Field("objEnterTheRace", &SceneChanger::objEnterTheRace)
        .Field("objEnterTheRaceGauge", &SceneChanger::objEnterTheRaceGauge)
        .Field("rtProgressGauge", &SceneChanger::rtProgressGauge)
        .Field("objBlocker", &SceneChanger::objBlocker)
        .Field("raceSuggest", &SceneChanger::raceSuggest)
        .Field("textLoadingTooltip", &SceneChanger::textLoadingTooltip);
}

void SceneChanger::StartStandard(const std::string& sceneName, TexturePtr texture) {
    _Create(&SceneChanger::_Standard, sceneName, texture);
}

void SceneChanger::EnterTheRace(const std::string& sceneName, TexturePtr texture) {
    _Create(&SceneChanger::_EnterTheRace, sceneName, texture);
    // A value of 1 left from an earlier race could otherwise pass for this race being ready.
    SetProgress(0);
}

void SceneChanger::RestartApp() { _Create(&SceneChanger::_RestartApp, {}, {}); }

void SceneChanger::_Create(Behaviour behaviour, const std::string& sceneName, const TexturePtr& texture) {
    // Destroyed at once, so that the old changer's `OnDispose` releases a held load before the new
    // changer asks for its own.
    if (single) DestroyImmediate(single->Owner());
    fadeoutStarted = fadeoutCompleted = false;
    allowFadeOut = true;
    const auto changer = AssetMgr::obj->InstantiateUI("SceneChanger")->GetComponent<SceneChanger>();
    // `OnBegin` reads the routine and the scene name, so both must be set before it runs.
    changer->behaviour = behaviour;
    changer->sceneName = sceneName;
    changer->PreparePieces(texture);
}

void SceneChanger::SetProgress(float value) {
    progress = value;
    if (!single) return;
    // Zero means not yet measured. The full width is kept from the first call, and later progress
    // scales it: 0.4 of 500 gives 200.
    if (single->gaugeSize == 0) {
        single->gaugeSize = single->objEnterTheRaceGauge->GetRect()->Width();
        Log::Info("SceneChanger Gauge Size = {}", single->gaugeSize);
    }
    single->rtProgressGauge->SetWidth(progress * single->gaugeSize);
}

void SceneChanger::OnCreate() {
    single = this;
    Owner()->KeepAcrossScenes();
}

void SceneChanger::OnBegin() {
    // Only the restart may go without a scene name.
    if (sceneName.empty() && behaviour != &SceneChanger::_RestartApp) return Destroy(Owner());
    Start((this->*behaviour)());
}

void SceneChanger::OnDispose() {
    if (load) load->allowActivation = true;  // a held load would block all later ones
    // A newer changer may already hold `single`, and must keep it.
    if (single.Get() == this) single = nullptr;
}

void SceneChanger::UpdateHistory() const {
    std::vector<std::string>& history = PageMgr::listScene;
    // Going to a scene that is already in the history cuts it and all after it: A, B, C becomes A
    // on going to B. An unknown name erases nothing.
    history.erase(std::ranges::find(history, sceneName), history.end());
    if (sceneName == SCENE_CANT_BACK_FROM) history.clear();
}

Routine SceneChanger::_Standard() {
    PlayTransitionSound("scenein");
    // Read before the cover and the load, while the old scene's race can still be seen.
    const bool fromRace = static_cast<bool>(Race::single);
    // For this scene the uncovering waits until other code sets the flag, or until the patience
    // runs out.
    allowFadeOut = sceneName != SCENE_CANT_BACK_FROM;
    // Pushed before `UpdateHistory`, so reloading the current scene removes the entry again. Track
    // scenes are not entered.
    if (!Scenes::ActiveName().starts_with(SCENE_CANT_BACK_TO)) PageMgr::listScene.push_back(Scenes::ActiveName());
    UpdateHistory();
    co_await _FadePieceAni(/*fadein*/ true);

    // Undoes the lower resolution that `_EnterTheRace` sets below HIGH, once the tiles hide the
    // change.
    if (fromRace && GraphicsOption() < AccountOption::HIGH) {
        AppSetting::SetResolution(AppSetting::HEIGHT_BEST);
        co_await NextFrame();
    }
    ReleaseOldScene();
    if (useFirstBridge) {
        load = Scenes::LoadAsync("FirstBridge");
        co_await Until([this] { return load->IsDone(); });
        Log::Info("Pass First Bridge Scene");
    }
    co_await LoadTarget(/*showProgress*/ false);
    co_await AwaitTarget([] { return allowFadeOut; }, lobbyPatienceSeconds);

    PlayTransitionSound("sceneout");
    fadeoutStarted = true;
    co_await _FadePieceAni(/*fadein*/ false);
    fadeoutCompleted = true;
    Destroy(Owner());
}

Routine SceneChanger::_EnterTheRace() {
    PlayTransitionSound("scenein");
    // Unlike the standard change, this one does not push the scene that it leaves.
    UpdateHistory();
    ShowLoadingPanel();
    co_await _FadePieceAni(/*fadein*/ true);

    ReleaseOldScene();
    if (const uint8_t graphics = GraphicsOption(); graphics < AccountOption::HIGH) {
        AppSetting::SetResolution(graphics == AccountOption::LOW ? AppSetting::HEIGHT_LOW : AppSetting::HEIGHT_MID);
        co_await NextFrame();
    }
    co_await LoadTarget(/*showProgress*/ true);
    // Counted from the end of the load, so a slow load does not use up the reading time.
    const float shownLongEnoughAt = Time::Real() + minLoadingScreenSeconds;
    // `LoadTarget` brings the gauge no further than `PROGRESS_SCENE`; the race has to report the
    // rest through `SetProgress`.
    co_await AwaitTarget([=] { return progress >= 1 && Time::Real() >= shownLongEnoughAt; }, racePatienceSeconds);
    co_await RealSeconds(pauseBeforeRaceSeconds);

    PlayTransitionSound("sceneout");
    fadeoutStarted = true;
    UITweenAlpha::Start(objEnterTheRaceGauge, 1, 0, TWParam::New(panelFadeSeconds));
    co_await _FadePieceAni(/*fadein*/ false);
    fadeoutCompleted = true;
    objBlocker->SetActive(false);
    UITweenAlpha::Start(objEnterTheRace, 1, 0, TWParam::New(panelFadeSeconds, /*delay*/ panelFadeSeconds));
    // Matches the panel's fade above, 0.5 seconds of delay and 0.5 of fading, so the changer is
    // not destroyed in the middle of it.
    co_await RealSeconds(2 * panelFadeSeconds);
    Destroy(Owner());
}

Routine SceneChanger::_RestartApp() {
    // Saved first, as the restart ends the routine's work. The changer is not destroyed here, so
    // the tiles stay.
    Preferences::Save();
    co_await _FadePieceAni(/*fadein*/ true);
    TKPlugin::AppRestart();
}

void SceneChanger::ShowLoadingPanel() {
    objEnterTheRace->SetAsLastSibling();
    // Delay and fade add up to 1 second, the same as `DURATION`, so the panel is full when the
    // last tile is.
    UITweenAlpha::Start(objEnterTheRace, 0, 1, TWParam::New(/*seconds*/ 0.4f, /*delay*/ 0.6f));
    textLoadingTooltip->SetText(Data::LoadingToolTip().GetRandomLoadingTooltip(AccountData::Level()));
}

Routine SceneChanger::LoadTarget(bool showProgress) {
    load = Scenes::LoadAsync(sceneName);
    // Holds the loaded scene back at `HeldProgress`, which ends the loop below. There the gauge
    // maps 0 to `HeldProgress` onto 0 to 0.4.
    load->allowActivation = false;
    while (load->Progress() < SceneLoad::HeldProgress) {
        if (showProgress) SetProgress(load->Progress() * PROGRESS_SCENE / SceneLoad::HeldProgress);
        co_await NextFrame();
    }
    load->allowActivation = true;
    co_await NextFrame();
}

Routine SceneChanger::AwaitTarget(std::function<bool()> isReady, float patienceSeconds) {
    const float giveUpAt = Time::Real() + patienceSeconds;
    // A failed load or lost patience also ends the wait, so the player is not left behind the
    // tiles for good.
    co_await Until([&] { return isReady() || load->Failed() || Time::Real() > giveUpAt; });
    if (!isReady()) Log::Error("The scene {} never reported ready, and is uncovered as it is", sceneName);
}

void SceneChanger::PreparePieces(const TexturePtr& texture) {
    const float aspect = Screen::Size().x / Screen::Size().y;
    // Rounded up so that the last column reaches the edge: at 1920 by 1080, 35.6 becomes 36.
    const int numPieceX = static_cast<int>(std::ceil(aspect * numPieceY));
    const float diagonal = std::hypot(numPieceX - 1.f, numPieceY - 1.f);
    for (int y = 0; y < numPieceY; ++y) {
        for (int x = 0; x < numPieceX; ++x) {
            const Ref<SceneObject> piece = SceneObject::Create(fmt::format("Piece{},{}", x, y), Owner());
            piece->SetLayer(pieceLayer);
            const Ref<RectTransform> rect = piece->AddComponent<RectTransform>();
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetSizeDelta({});
            // Measured from the top left corner to the tile's centre: tile 0,0 lies at 32, -32.
            rect->SetAnchoredPosition(Vector2{x + 0.5f, -(y + 0.5f)} * SIZE_PIECE);
            piece->SetLocalEulerAngles({0, 0, PIECE_ANGLE});
            Paint(*piece, texture, x, y, aspect);
            // The delay grows with the distance from the top left. The far corner starts at 0.75
            // seconds and needs `LIFE_PIECE` more, which makes `DURATION`.
            pieces.push_back({rect, (DURATION - LIFE_PIECE) * std::min(1.f, std::hypotf(x, y) / diagonal)});
        }
    }
}

Routine SceneChanger::_FadePieceAni(bool fadein) {
    co_await NextFrame();
    // Covering and uncovering use the same tiles, so the marks of the last wave must go first.
    for (Piece& piece : pieces) piece.completed = false;
    for (float elapsed = 0; PosePieces(elapsed, fadein); elapsed += Time::UnscaledDelta()) co_await NextFrame();
    co_await NextFrame();
}

/// False once no tile is left to move.
bool SceneChanger::PosePieces(float elapsed, bool fadein) {
    // One step without movement ends the wave. Tile 0,0 starts at 0, and at 16:9 neighbours in a
    // row start under 0.02 seconds apart but move for 0.25, so no gap opens before the last tile
    // is done.
    bool moved = false;
    for (Piece& piece : pieces) {
        if (piece.completed || piece.startTime > elapsed) continue;
        const float rate = std::min(1.f, (elapsed - piece.startTime) / LIFE_PIECE);
        const float shown = fadein ? MathV::RATE_DEC(rate) : 1 - MathV::RATE_DEC(rate);
        // `std::min` returns exactly 1 at the end, so the comparison holds, and the final pose is
        // still applied below.
        piece.completed = rate == 1;
        piece.rect->Owner()->SetLocalEulerAngles({0, 0, (1 - shown) * PIECE_ANGLE});
        piece.rect->SetSizeDelta(Vector2{SIZE_PIECE, SIZE_PIECE} * shown);
        moved = true;
    }
    return moved;
}

Routine Bridge::PassOn() {
    co_await NextFrame();
    // The name is not cleared here, so a bridge that begins later loads it again unless it is
    // changed.
    if (!scene.empty()) Scenes::Load(scene);
}

Routine AppQuit::RestartSoon() {
    Log::Info("This scene stands in for quitting the application");
    co_await RealSeconds(1);
    TKPlugin::AppRestart();
}
