#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Ease.h"
#include "engine/scene/Codec.h"

/// Written `[time, value]` or `[time, value, ease]`. The value is a number, up to four numbers, a colour or a truth
/// value.
struct AnimationKey {
    float time = 0;
    Vector4 value;
    std::optional<Ease> ease;  ///< of the way to this key
};

/// What a track drives: "position", "rotation" (angles), "scale" or "active" of the object; "Class.field",
/// "Class.enabled" or "Class.Operation" (taking a float) of a component; or "Material._Property" of its renderer.
struct AnimatedProperty {
    using Setter = std::function<void(Vector4)>;

    /// Why no object could have this property; empty when one could.
    std::string Fault() const;
    /// A switch jumps from key to key.
    bool IsSwitch() const;
    /// Throws `std::runtime_error` when the object lacks the component.
    Setter Bind(Ref<SceneObject> object) const;

    std::string name;
};

struct AnimationTrack {
    static void Describe(Type<AnimationTrack>& type);

    /// Level before the first key and after the last.
    Vector4 Evaluate(float time) const;

    std::string path;  ///< from the animation's object
    AnimatedProperty property;
    std::vector<AnimationKey> keys;  ///< by rising time
    Ease ease = Ease::linear;        ///< for keys without their own
    bool smooth = false;             ///< passes through the keys on a curve, with no corner at any
};

/// Once: stops at the end, in the last pose.
NAMED_ENUM(ClipWrap, uint8_t, Once, Loop, PingPong);

struct AnimationClip {
    static void Describe(Type<AnimationClip>& type);

    /// The time of the last key.
    float Length() const;
    float Wrapped(float time) const;

    std::string name;
    ClipWrap wrap = ClipWrap::Once;
    std::vector<AnimationTrack> tracks;
};

template <>
struct Codec<AnimationKey> : CopiedAsIs<AnimationKey> {
    static void Read(const Node& node, AnimationKey& key, LinkReader& links);
    static Node Write(const AnimationKey& key, LinkWriter& links);
};

template <>
struct Codec<AnimatedProperty> : CopiedAsIs<AnimatedProperty> {
    static void Read(const Node& node, AnimatedProperty& property, LinkReader& links);
    static Node Write(const AnimatedProperty& property, LinkWriter&) { return property.name; }
};
