#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Enum.h"
#include "engine/render/Forward.h"

class Animation;

/// On the top object of a template that is a movie: layers (pictures, solids, particles) that animations move and
/// switch over time, and the camera that films them.
class Movie : public Component {
public:
    static void Describe(Type<Movie>& type);

    std::string file;  ///< what a player loads it by
    float length = 0;  ///< seconds
    int width = 720;
    int height = 1280;
    Ref<Camera> camera;
    AudioClipPtr sound;
};

NAMED_ENUM(MovieState, uint8_t, NotReady, Ready, Playing, Stopped, Ended, Error);

/// Plays a movie, on real time, into the main texture of its object's renderer.
class MoviePlayer : public Component {
public:
    static void Describe(Type<MoviePlayer>& type);

    /// Gives its object a sound source. A file that none of its movies has is logged, and the state becomes `Error`.
    void Load(const std::string& file);
    void Play();
    /// Goes back to the start, and leaves the last picture in the texture.
    void Stop();
    void Unload();
    void DeleteTexture();

    MovieState State() const { return state; }
    int PositionMilliseconds() const { return Math::RoundToInt(seconds * millisecondsPerSecond); }
    void Seek(int milliseconds);
    void SetVolume(float volume);

    const RenderTexturePtr& Picture() const { return picture; }

private:
    static constexpr float millisecondsPerSecond = 1000;

    void Tick() override;
    void OnDispose() override { Unload(); }

    void SetUpStage(Ref<Movie> source);
    void ShowPicture();
    void Pose();
    void PlaySound();

    std::vector<Ref<Movie>> movies;

    MovieState state = MovieState::NotReady;
    float seconds = 0;
    Ref<Movie> stage;
    std::vector<Ref<Animation>> animations;
    RenderTexturePtr picture;
};
