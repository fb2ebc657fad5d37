/*
 * Plays effects on a pool of reusable sources and music on one source of its own, through static
 * calls that act on the current player, `single`. An effect asked for by name gets its clip from
 * AssetMgr, takes a source that is not playing and starts it afresh. A delayed effect waits in a
 * list that Tick checks against game time. The music source is made when music is first played and
 * then kept, so stopping, seeking and recovering all act on the same one.
 */
#include "startup/Audio.h"

#include "account/AccountOption.h"
#include "data/LocalSetting.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"
#include "startup/AssetMgr.h"
#include "startup/PageLauncher.h"
#include "ui/SceneOrder.h"

REGISTER_COMPONENT(Audio, Component);

namespace {

constexpr float poolMinDistance = 3.5f;  // metres
constexpr float poolMaxDistance = 100;
constexpr size_t EffectsAtOnce = 12;
constexpr const char* clipsOfEveryRace[] = {"readygo", "finallap",  "nicedriving", "extreamaccel",
                                            "hitcar",  "hitground", "boost"};

// Belongs to no player, so the clips in it stay loaded from scene to scene.
std::vector<AudioClipPtr> cachingApp;

// A missing registry or clip leaves the list as it was, and a clip already in it is not added
// twice.
void Hold(const std::string& asset, std::vector<AudioClipPtr>& held) {
    const AudioClipPtr clip = AssetMgr::obj ? AssetMgr::obj->GetAudio(asset) : nullptr;
    if (clip && std::ranges::find(held, clip) == held.end()) held.push_back(clip);
}

/// The launcher's buttons ask for sounds before there is a registry, and that is no fault.
bool HasRegistryFor(const std::string& asset) {
    if (!AssetMgr::obj && !Page::Obj<PageLauncher>()) Log::Error("AssetMgr.obj == null but, request sound '{}'", asset);
    return static_cast<bool>(AssetMgr::obj);
}

float MusicOption() { return LocalSetting::GetFloat(LSType::AccountOpt_Music, AccountOption::DEFAULT_MUSIC); }

// Enabling is what starts the sound, so the source is disabled first and the clip and time are set
// while it is silent.
void PlayFromStart(AudioSource& source, AudioClipPtr clip) {
    source.SetEnabled(false);
    source.SetClip(std::move(clip));
    source.SetTime(0);
    source.SetEnabled(true);
}

Routine After(float delay, std::function<void()> action) {
    co_await Seconds(delay);
    action();
}

}  // namespace

void Audio::Describe(Type<Audio>& type) { type.Order(sceneSingletonOrder); }

void Audio::OnCreate() {
    single = this;
    soundVolume = LocalSetting::GetFloat(LSType::AccountOpt_Sound, AccountOption::DEFAULT_SOUND);
    musicVolume = MusicOption();
    // Without a registry the list stays empty, and the next player to be created tries again.
    if (cachingApp.empty())
        for (const char* asset : clipsOfEveryRace) Hold(asset, cachingApp);
    // As many effects as a race plays at once, so that its frames add no source.
    onetimePool.reserve(EffectsAtOnce);
    while (onetimePool.size() < EffectsAtOnce) AddPooled();
    // A race's voices wait here for their moment, and so add nothing to its frames.
    delayed.reserve(EffectsAtOnce);
}

void Audio::OnDispose() {
    // Another player may already have taken the place, and must keep it.
    if (single.Get() == this) single = nullptr;
    cachingScene.clear();
}

Ref<AudioSource> Audio::Play(const std::string& asset, float volume) {
    if (!single || single->soundVolume <= 0 || !HasRegistryFor(asset)) return {};
    return Play(AssetMgr::obj->GetAudio(asset), volume);
}

// The source goes back to the pool by merely falling silent, so a caller who keeps the answer may
// later find another effect on it.
Ref<AudioSource> Audio::Play(AudioClipPtr clip, float volume) {
    if (!single || single->soundVolume <= 0) return {};
    const Ref<AudioSource> source = single->TakeFreeSource();
    source->volume = volume;
    PlayFromStart(*source, std::move(clip));
    return source;
}

// The sound option is not checked here but in Play, when the effect falls due.
void Audio::PlayDelayed(float delay, std::string asset, float volume) {
    if (single) single->delayed.push_back({Time::ScaledExact() + delay, std::move(asset), volume});
}

void Audio::Tick() {
    // Played in the order they were asked for.
    for (size_t i = 0; i < delayed.size();) {
        if (delayed[i].at > Time::ScaledExact()) {
            ++i;
            continue;
        }
        const Delayed due = std::move(delayed[i]);
        // Taken out before it is played. The next entry slides into this index, so `i` stays.
        // Asked for at 10 with a delay of 0.5, an effect plays in the first Tick at 10.5 or later.
        delayed.erase(delayed.begin() + static_cast<std::ptrdiff_t>(i));
        Play(due.asset, due.volume);
    }
}

Ref<AudioSource> Audio::AddSource() {
    const Ref<AudioSource> source = Owner()->AddComponent<AudioSource>();
    source->SetEnabled(false);
    return source;
}

// Goes through the whole pool even after a free source is found, so that all that have finished
// are disabled. With all 12 playing, a thirteenth is added and stays.
Ref<AudioSource> Audio::TakeFreeSource() {
    Ref<AudioSource> free;
    for (const Ref<AudioSource> source : onetimePool) {
        if (source->IsPlaying()) continue;
        source->SetEnabled(false);
        if (!free) free = source;
    }
    return free ? free : AddPooled();
}

Ref<AudioSource> Audio::AddPooled() {
    const Ref<AudioSource> source = onetimePool.emplace_back(AddSource());
    source->minDistance = poolMinDistance;
    source->maxDistance = poolMaxDistance;
    return source;
}

void Audio::PlayMusic(const std::string& asset, bool loop) {
    if (single && single->musicVolume > 0 && HasRegistryFor(asset))
        PlayMusicDirct(AssetMgr::obj->GetAudio(asset), loop);
}

void Audio::PlayMusicDelayed(float delay, std::string asset, bool loop) {
    if (single) single->Start(After(delay, [asset = std::move(asset), loop] { PlayMusic(asset, loop); }));
}

void Audio::PlayMusicDirct(AudioClipPtr clip, bool loop) {
    if (!single || single->musicVolume <= 0) return;
    if (!single->asMusic) {
        single->asMusic = single->AddSource();
        // Set only when the source is made; later pieces play at the same volume.
        single->asMusic->volume = single->musicVolume;
    }
    single->asMusic->loop = loop;
    PlayFromStart(*single->asMusic, std::move(clip));
}

Ref<AudioSource> Audio::MusicSource() { return single ? single->asMusic : nullptr; }

void Audio::StopMusic() {
    if (const auto music = MusicSource()) music->SetEnabled(false);
}

bool Audio::IsMusicPlaying() { return MusicSource() && MusicSource()->IsPlaying(); }

float Audio::GetMusicTime() { return MusicSource() ? MusicSource()->GetTime() : 0; }

void Audio::SetMusicTime(float time) {
    if (const auto music = MusicSource()) music->SetTime(time);
}

void Audio::RewindMusic() {
    SetMusicTime(0);
    if (const auto music = MusicSource()) music->Play();
}

void Audio::RecoverMusic() {
    const auto music = MusicSource();
    // Reads the stored option afresh, since `musicVolume` is a copy made in OnCreate.
    if (!music || MusicOption() <= 0) return;
    music->SetTime(music->GetTime());
    music->SetEnabled(true);
}

void Audio::PauseMusic() {
    if (const auto music = MusicSource()) music->Pause();
}

void Audio::UnpauseMusic() {
    if (const auto music = MusicSource()) music->Resume();
}

void Audio::Caching(const std::string& asset) {
    if (single) Hold(asset, single->cachingScene);
}
