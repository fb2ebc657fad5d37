/*
 * `Load` copies a movie's template to a distant stage and points the copy's camera at a texture,
 * which the object's renderer shows. While playing, `Tick` advances `seconds` and `Pose` samples
 * the animations there; the sound is only lined up with it on `Play` and `Seek`. The copy is
 * active only while playing, and `stage` is empty whenever nothing is loaded, which most calls
 * check first.
 */
#include "engine/effects/MoviePlayer.h"

#include "engine/effects/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"

namespace {

/// Out of sight of the scene's cameras, as the scene is out of the movie's.
constexpr Vector3 stagePosition{0, -3000, 0};
constexpr float beforeAllCameras = -1000;

}  // namespace

REGISTER_COMPONENT(Movie, Component);

void Movie::Describe(Type<Movie>& type) {
    type.Field("file", &Movie::file)
        .Field("length", &Movie::length)
        .Field("width", &Movie::width)
        .Field("height", &Movie::height)
        .Field("camera", &Movie::camera)
        .Field("sound", &Movie::sound);
}

REGISTER_COMPONENT(MoviePlayer, Component);

void MoviePlayer::Describe(Type<MoviePlayer>& type) { type.Field("movies", &MoviePlayer::movies); }

void MoviePlayer::Load(const std::string& file) {
    // Also clears the former stage when the new file turns out not to be found.
    Unload();
    const auto source = std::ranges::find_if(movies, [&](Ref<Movie> movie) { return movie->file == file; });
    if (source == movies.end()) {
        Log::Error("{} has no movie \"{}\"", Owner()->Path(), file);
        state = MovieState::Error;
        return;
    }
    SetUpStage(*source);
    ShowPicture();
    Owner()->GetOrAddComponent<AudioSource>()->SetClip(stage->sound);
    state = MovieState::Ready;
}

void MoviePlayer::SetUpStage(Ref<Movie> source) {
    const Ref<SceneObject> object = Instantiate(source->Owner());
    object->SetActive(false);
    object->SetPosition(stagePosition);
    stage = object->GetComponent<Movie>();
    animations = object->GetComponentsInChildren<Animation>(true);
    // Cleared before `Play` activates the copy, so that the animations don't start by themselves
    // and `Pose` alone sets their time.
    for (const Ref<Animation> animation : animations) animation->playOnActivate = false;

    picture = std::make_shared<RenderTexture>(stage->width, stage->height, TargetFormat::ColorDepth);
    stage->camera->target = picture;
    stage->camera->depth = beforeAllCameras;
}

void MoviePlayer::ShowPicture() {
    const Ref<Renderer> surface = GetComponent<Renderer>();
    if (surface && surface->SharedMaterial()) surface->OwnMaterial()->SetMainTexture(picture);
}

void MoviePlayer::Play() {
    if (!stage || state == MovieState::Playing) return;
    // A finished movie stands at its full length and has to start over; otherwise a position set
    // by `Seek` beforehand is kept.
    if (state == MovieState::Ended) seconds = 0;
    state = MovieState::Playing;
    stage->Owner()->SetActive(true);
    Pose();
    PlaySound();
}

void MoviePlayer::Stop() {
    if (!stage) return;
    state = MovieState::Stopped;
    seconds = 0;
    stage->Owner()->SetActive(false);
    if (const Ref<AudioSource> source = GetComponent<AudioSource>()) source->Stop();
}

void MoviePlayer::Unload() {
    // Needs the stage, so it comes before the destruction. The picture stays until `DeleteTexture`
    // or the next successful `Load`.
    Stop();
    if (stage) Destroy(stage->Owner());
    stage = {};
    animations.clear();
    state = MovieState::NotReady;
}

void MoviePlayer::DeleteTexture() {
    Unload();
    picture.reset();
    // With `picture` empty, this takes the texture off the surface too.
    ShowPicture();
}

void MoviePlayer::Seek(int milliseconds) {
    if (!stage) return;
    // 2500 milliseconds become 2.5 seconds, or 2 in a movie of 2 seconds.
    seconds = Math::Clamp(static_cast<float>(milliseconds) / millisecondsPerSecond, 0, stage->length);
    if (state != MovieState::Playing) return;
    Pose();
    PlaySound();
}

void MoviePlayer::SetVolume(float volume) { Owner()->GetOrAddComponent<AudioSource>()->volume = volume; }

void MoviePlayer::Tick() {
    if (state != MovieState::Playing) return;
    seconds += Time::UnscaledDelta();
    if (seconds < stage->length) return Pose();
    Stop();
    // `Stop` has just set the position to 0 and the state to `Stopped`, so both are set after it.
    seconds = stage->length;
    state = MovieState::Ended;
}

void MoviePlayer::Pose() {
    for (const Ref<Animation> animation : animations) animation->Sample(seconds);
}

void MoviePlayer::PlaySound() {
    if (!stage->sound) return;
    // There is a source to find because `Load` added one.
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    source->Play();
    source->SetTime(seconds);
}
