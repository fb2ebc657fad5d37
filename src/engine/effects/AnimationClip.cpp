/*
 * Turns animation data into values, and values into changes on objects. When a clip is read, the
 * codecs check the shape of each key and the name of each property. `AnimatedProperty::Bind` later
 * resolves that name once into a setter for one object, and `AnimationTrack::Evaluate` works out
 * what to feed it at a given time. Values of every kind travel as a `Vector4`, from which a setter
 * takes what it needs: a number or a switch is read from x alone.
 */
#include "engine/effects/AnimationClip.h"

#include "engine/canvas/Graphic.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"

namespace {

using Setter = AnimatedProperty::Setter;
using FieldWriter = void (*)(void* field, Vector4 value);

constexpr std::string_view materialPrefix = "Material.";

struct ObjectProperty {
    std::string_view name;
    void (*set)(SceneObject&, Vector4);
};

constexpr ObjectProperty objectProperties[] = {
    {"position", [](SceneObject& object, Vector4 value) { object.SetLocalPosition(value.XYZ()); }},
    {"rotation", [](SceneObject& object, Vector4 value) { object.SetLocalEulerAngles(value.XYZ()); }},
    {"scale", [](SceneObject& object, Vector4 value) { object.SetLocalScale(value.XYZ()); }},
    {"active", [](SceneObject& object, Vector4 value) { object.SetActive(value.x != 0); }},
};

const ObjectProperty* FindObjectProperty(std::string_view name) {
    const auto found = std::ranges::find(objectProperties, name, &ObjectProperty::name);
    return found == std::end(objectProperties) ? nullptr : found;
}

// Null for a type that cannot be animated. `Member` leaves out a field without a writer, which is
// why `BindField` can use the result unchecked.
FieldWriter WriterFor(const std::type_info& type) {
    if (type == typeid(float)) return [](void* field, Vector4 v) { *static_cast<float*>(field) = v.x; };
    if (type == typeid(Vector2)) return [](void* field, Vector4 v) { *static_cast<Vector2*>(field) = {v.x, v.y}; };
    if (type == typeid(Vector3)) return [](void* field, Vector4 v) { *static_cast<Vector3*>(field) = v.XYZ(); };
    if (type == typeid(Color))
        return [](void* field, Vector4 v) { *static_cast<Color*>(field) = {v.x, v.y, v.z, v.w}; };
    return nullptr;
}

/// What "Class.member" names. At most one of the last three is set.
struct Member {
    explicit Member(std::string_view property) {
        const size_t dot = property.find('.');
        // Without a dot or a known class everything stays unset, which `Fault` reports as nothing
        // that can be animated.
        if (dot == std::string_view::npos || !(type = TypeInfo::Find(property.substr(0, dot)))) return;
        const std::string_view name = property.substr(dot + 1);
        isSwitch = name == "enabled";
        if (const FieldInfo* found = type->FindField(name); found && WriterFor(*found->valueType)) field = found;
        // Goes from the class up through its bases and stops at the first level with a match, so a
        // derived class's operation hides its base's. Overloads that do not take a float are
        // passed over.
        for (const TypeInfo* level = type; level && !operation; level = level->base)
            for (const Operation& candidate : level->operations)
                if (candidate.name == name && std::holds_alternative<float>(candidate.parameter))
                    operation = &candidate;
    }

    const TypeInfo* type = nullptr;
    bool isSwitch = false;
    const FieldInfo* field = nullptr;
    const Operation* operation = nullptr;
};

Ref<Component> RequireComponent(const SceneObject& object, const TypeInfo& type) {
    // Of several components that fit, the first is taken.
    for (const auto& component : object.OwnedComponents())
        if (component->GetType().IsA(type)) return component.get();
    throw std::runtime_error("the object has no " + type.name);
}

/// Makes a setter that does nothing once its target is gone.
template <class T, class Set>
Setter WhileAlive(Ref<T> target, Set set) {
    return [target, set](Vector4 value) {
        if (target) set(*target, value);
    };
}

Setter BindField(Ref<Component> component, const FieldInfo& field) {
    // `field` is captured by reference, so the `FieldInfo` has to outlive the setter; the `Member`
    // that led to it need not. The two casts are made once here and are null for components of
    // other kinds.
    return WhileAlive(component, [&field, write = WriterFor(*field.valueType), rect = component.As<RectTransform>(),
                                  graphic = component.As<Graphic>()](Component& target, Vector4 value) {
        write(field.In(&target), value);
        // The value was written straight into the field's memory, past any method of the
        // component, so the rectangle or the graphic has to be told of the change.
        if (rect) rect->Refresh();
        if (graphic) graphic->MarkMeshDirty();
    });
}

Setter BindMember(const SceneObject& object, const Member& member) {
    const Ref<Component> component = RequireComponent(object, *member.type);
    if (member.field) return BindField(component, *member.field);
    if (member.isSwitch)
        return WhileAlive(component, [](Component& target, Vector4 value) { target.SetEnabled(value.x != 0); });
    return WhileAlive(component, [operation = member.operation](Component& target, Vector4 value) {
        operation->call(target, value.x);
    });
}

Setter BindMaterial(const SceneObject& object, PropertyId id) {
    const Ref<Renderer> renderer = object.GetComponent<Renderer>();
    if (!renderer) throw std::runtime_error("the object has no renderer");
    return WhileAlive(renderer, [id](Renderer& target, Vector4 value) {
        // The materials are asked for at each call instead of being kept in the setter, and an
        // empty slot is skipped.
        for (const MaterialPtr& material : target.OwnMaterials())
            if (material) material->SetVector(id, value);
    });
}

Vector4 ReadKeyValue(const Node& node) {
    if (node.IsList()) {
        // A short list is filled up from these: [1, 0.5, 0] becomes the opaque colour (1, 0.5, 0,
        // 1). A single number, read further down, fills all four places instead, so a scale of 2
        // is the same along each axis.
        std::array<float, 4> numbers{0, 0, 0, 1};
        if (node.Items().size() > numbers.size()) node.Fail("a value has at most four numbers");
        std::ranges::transform(node.Items(), numbers.begin(), &Node::AsFloat);
        return {numbers[0], numbers[1], numbers[2], numbers[3]};
    }
    const std::string text = node.AsText();
    // The colour is tried first; only a text that is none is read as a truth value, giving 1 or 0,
    // or as a number.
    if (const std::optional<Color> color = Color::Parse(text)) return {color->r, color->g, color->b, color->a};
    const float number = text == "true" || text == "false" ? node.AsBool() : node.AsFloat();
    return {number, number, number, number};
}

/// The slope of a smooth track at a key: that of the line between its neighbours.
Vector4 SlopeAt(const std::vector<AnimationKey>& keys, size_t index) {
    // At either end the key itself stands in for the missing neighbour. With values 0, 2 and 3 at
    // times 0, 1 and 3, the slopes are 2, then 3 / 3 = 1, then 0.5.
    const AnimationKey& before = keys[index == 0 ? 0 : index - 1];
    const AnimationKey& after = keys[std::min(index + 1, keys.size() - 1)];
    return (after.value - before.value) / (after.time - before.time);
}

// Tangents are the change over the whole section, not per second. The second term is 0 at both
// ends, so the curve meets its keys. From 0 to 2 with tangents 2 and 1, the middle is 1 + (1 -
// 0.5) * 0.25 = 1.125.
Vector4 Hermite(Vector4 from, Vector4 fromTangent, Vector4 to, Vector4 toTangent, float t) {
    const float rest = 1 - t;
    return Vector4::LerpUnclamped(from, to, t * t * (3 - 2 * t)) + (fromTangent * rest - toTangent * t) * (t * rest);
}

}  // namespace

std::string AnimatedProperty::Fault() const {
    if (FindObjectProperty(name) || name.starts_with(materialPrefix)) return {};
    const Member member(name);
    if (member.isSwitch || member.field || member.operation) return {};
    return fmt::format("\"{}\" is nothing that can be animated", name);
}

bool AnimatedProperty::IsSwitch() const { return name == "active" || name.ends_with(".enabled"); }

Setter AnimatedProperty::Bind(Ref<SceneObject> object) const {
    // Has to come first: `BindMember` relies on a known class and on one of the member's three
    // targets being set.
    if (const std::string fault = Fault(); !fault.empty()) throw std::runtime_error(fault);
    if (const ObjectProperty* property = FindObjectProperty(name)) return WhileAlive(object, property->set);
    if (name.starts_with(materialPrefix)) return BindMaterial(*object, name.substr(materialPrefix.size()));
    return BindMember(*object, Member(name));
}

void AnimationTrack::Describe(Type<AnimationTrack>& type) {
    type.Field("path", &AnimationTrack::path)
        .Field("property", &AnimationTrack::property)
        .Field("keys", &AnimationTrack::keys)
        .Field("ease", &AnimationTrack::ease)
        .Field("smooth", &AnimationTrack::smooth);
}

Vector4 AnimationTrack::Evaluate(float time) const {
    // The first key later than `time`, so a time right on a key belongs to the section after it.
    // Of keys that share a time the last one counts, which makes a jump, and `span` below is never
    // 0.
    const size_t next = std::ranges::upper_bound(keys, time, {}, &AnimationKey::time) - keys.begin();
    if (next == 0) return keys.empty() ? Vector4() : keys.front().value;
    const AnimationKey& from = keys[next - 1];
    // A blended switch would be on for any value but 0, so it would turn on too early and off too
    // late.
    if (next == keys.size() || property.IsSwitch()) return from.value;

    const AnimationKey& to = keys[next];
    const float span = to.time - from.time;
    // The ease is that of the key ahead. Between keys at 1 and 3, a time of 1.5 gives 0.25 before
    // easing. The blends below are unclamped, so an ease that leaves 0 to 1 overshoots the keys.
    const float t = Eased(to.ease.value_or(ease), (time - from.time) / span);
    if (!smooth) return Vector4::LerpUnclamped(from.value, to.value, t);
    return Hermite(from.value, SlopeAt(keys, next - 1) * span, to.value, SlopeAt(keys, next) * span, t);
}

void AnimationClip::Describe(Type<AnimationClip>& type) {
    type.Field("name", &AnimationClip::name)
        .Field("wrap", &AnimationClip::wrap)
        .Field("tracks", &AnimationClip::tracks);
}

float AnimationClip::Length() const {
    float length = 0;
    // Relies on the keys' rising order, and skips tracks without keys.
    for (const AnimationTrack& track : tracks)
        if (!track.keys.empty()) length = std::max(length, track.keys.back().time);
    return length;
}

float AnimationClip::Wrapped(float time) const {
    const float length = Length();
    // A clip that plays once keeps its time uncut, as its tracks hold their last values. A length
    // of 0 leaves nothing to repeat.
    if (wrap == ClipWrap::Once || length == 0) return time;
    return wrap == ClipWrap::Loop ? Math::Repeat(time, length) : Math::PingPong(time, length);
}

void Codec<AnimationKey>::Read(const Node& node, AnimationKey& key, LinkReader& links) {
    const std::vector<Node>& items = node.Items();
    if (items.size() != 2 && items.size() != 3) node.Fail("a key is [time, value] or [time, value, ease]");
    // This also clears an ease the key had before, so a key of two items falls back to the
    // track's.
    key = {items[0].AsFloat(), ReadKeyValue(items[1])};
    if (items.size() == 3) Codec<std::optional<Ease>>::Read(items[2], key.ease, links);
}

Node Codec<AnimationKey>::Write(const AnimationKey& key, LinkWriter&) {
    Node node = Node::List({WritePlain(key.time), WritePlain(key.value)});
    if (key.ease) node.Items().emplace_back(EnumName(*key.ease));
    return node;
}

void Codec<AnimatedProperty>::Read(const Node& node, AnimatedProperty& property, LinkReader&) {
    property.name = node.AsText();
    // A bad name fails here, at its node. Whether an object has the component shows only in
    // `Bind`.
    if (const std::string fault = property.Fault(); !fault.empty()) node.Fail(fault);
}
