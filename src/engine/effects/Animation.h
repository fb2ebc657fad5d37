#pragma once

#include <string>
#include <vector>

#include "engine/effects/AnimationClip.h"

/// Plays one of its clips at a time on its object and those below it, in scaled time.
class Animation : public Component {
public:
    static void Describe(Type<Animation>& type);

    std::vector<std::string> ClipNames() const;
    /// Null when there is none of that name.
    const AnimationClip* FindClip(std::string_view name) const;

    /// Plays the clip that was played last, or the first.
    void Play();
    /// Stops any other clip and starts this one from 0; leaves it alone when it is playing. Throws on an unknown name.
    void PlayClip(const std::string& name);
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }

    /// Poses the current clip at that time now. It goes on from there if it is playing.
    void Sample(float seconds);

    std::vector<AnimationClip> clips;
    bool playOnActivate = true;
    float speed = 1;

private:
    void OnActivate() override;
    void OnDeactivate() override { Stop(); }
    void Tick() override;

    void Bind();

    size_t current = 0;
    std::vector<AnimatedProperty::Setter> setters;  ///< one for each track of the current clip, once it was posed
    float time = 0;
    bool playing = false;
};
