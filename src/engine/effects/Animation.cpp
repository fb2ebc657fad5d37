/*
 * Plays a clip by binding each of its tracks to a setter and feeding that setter the track's
 * value. `Tick` moves the time on and hands it to `Sample`, which binds the setters when their
 * number differs from that of the tracks. `PlayClip` clears them on a change of clip, so the next
 * pose binds anew.
 */
#include "engine/effects/Animation.h"

#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(Animation, Component);

void Animation::Describe(Type<Animation>& type) {
    type.Field("clips", &Animation::clips)
        .Field("playOnActivate", &Animation::playOnActivate)
        .Field("speed", &Animation::speed)
        .Operation("Play", &Animation::Play)
        .Operation("Play", &Animation::PlayClip);
}

std::vector<std::string> Animation::ClipNames() const {
    std::vector<std::string> names;
    for (const AnimationClip& clip : clips) names.push_back(clip.name);
    return names;
}

const AnimationClip* Animation::FindClip(std::string_view name) const {
    const auto found = std::ranges::find(clips, name, &AnimationClip::name);
    return found == clips.end() ? nullptr : &*found;
}

void Animation::Play() {
    if (playing || clips.empty()) return;
    playing = true;
    time = 0;
}

void Animation::PlayClip(const std::string& name) {
    const AnimationClip* clip = FindClip(name);
    if (!clip) throw std::invalid_argument(fmt::format("{} has no clip \"{}\"", Owner()->Path(), name));
    if (const size_t index = clip - clips.data(); index != current) {
        current = index;
        setters.clear();
        // Without this, `Play` would return at once while the old clip runs, and the new one would
        // start at the old one's time.
        Stop();
    }
    Play();
}

void Animation::Sample(float seconds) {
    time = seconds;
    if (clips.empty()) return;
    const AnimationClip& clip = clips[current];
    if (setters.size() != clip.tracks.size()) Bind();
    const float wrapped = clip.Wrapped(time);
    for (size_t i = 0; i < setters.size(); ++i)
        if (setters[i]) setters[i](clip.tracks[i].Evaluate(wrapped));
}

void Animation::Bind() {
    setters.clear();
    for (const AnimationTrack& track : clips[current].tracks) {
        // The slot is added before anything can throw, so a track that fails keeps an empty setter
        // and the indexes still match the tracks.
        AnimatedProperty::Setter& setter = setters.emplace_back();
        try {
            const Ref<SceneObject> target = track.path.empty() ? Owner() : Owner()->Find(track.path);
            if (!target) throw std::runtime_error("there is no such object");
            setter = track.property.Bind(target);
        } catch (const std::runtime_error& error) {
            Log::Error("{}: cannot animate {} of \"{}\": {}", Owner()->Path(), track.property.name, track.path,
                       error.what());
        }
    }
}

void Animation::OnActivate() {
    if (playOnActivate) Play();
}

void Animation::Tick() {
    if (!playing) return;
    Sample(time + Time::Delta() * speed);
    const AnimationClip& clip = clips[current];
    // The pose is already set by now, and a track holds its last value past its end, so
    // overshooting the length does no harm.
    if (clip.wrap == ClipWrap::Once && time >= clip.Length()) Stop();
}
