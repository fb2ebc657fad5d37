/*
 * Converts plain values, enums, assets and events between document nodes and C++ types, and keeps
 * the asset source in use for the whole process. The `Codec` templates call `ReadPlain` and
 * `WritePlain`, which choose a branch by type at compile time; structs made of floats end in
 * `Floats` and `WriteFloats`. Bad input is reported through `Node::Fail`. `LinkMap` lets a copied
 * tree refer to its own objects instead of the originals.
 */
#include "engine/scene/Codec.h"

#include <bit>

namespace {

class NoAssets : public AssetSource {
    std::shared_ptr<Asset> Find(std::string_view, const std::string&) override { return nullptr; }
};

// Allocated once and never freed, so it can still be used while other statics are destroyed at
// exit.
std::shared_ptr<AssetSource>& CurrentSource() {
    static auto& source = *new std::shared_ptr<AssetSource>;
    return source;
}

// One number stands for all: 2 read as three floats gives 2, 2, 2. A list must have exactly
// `Count` items.
template <size_t Count>
std::array<float, Count> Floats(const Node& node) {
    std::array<float, Count> numbers;
    if (node.IsScalar()) {
        numbers.fill(node.AsFloat());
        return numbers;
    }
    if (node.Items().size() != Count) node.Fail(fmt::format("expected {} numbers", Count));
    for (size_t i = 0; i < Count; ++i) numbers[i] = node.Items()[i].AsFloat();
    return numbers;
}

/// A struct that is nothing but floats, written as a list of them.
template <class V>
using FloatsOf = std::array<float, sizeof(V) / sizeof(float)>;

// The cast fills the members in the order they are declared, so that order is part of the document
// format: reordering the members of `V` changes what existing documents mean.
template <class V>
V ReadFloats(const Node& node) {
    return std::bit_cast<V>(Floats<sizeof(V) / sizeof(float)>(node));
}

template <class V>
Node WriteFloats(const V& value) {
    Node list = Node::List();
    for (const float number : std::bit_cast<FloatsOf<V>>(value)) list.Items().emplace_back(number);
    return list;
}

Color ReadColor(const Node& node) {
    if (node.IsList()) {
        // Three numbers leave alpha to the default of `Color`. Any other count goes to the
        // four-float read, which fails unless there are four.
        if (node.Items().size() != 3) return ReadFloats<Color>(node);
        const auto [r, g, b] = Floats<3>(node);
        return {r, g, b};
    }
    const auto color = Color::Parse(node.AsText());
    if (!color) node.Fail("expected a colour such as \"#e9490b\", not '" + node.AsText() + "'");
    return *color;
}

// The form decides the meaning: 30 alone is a roll of 30, four numbers are the quaternion itself,
// not normalised here, and any other list must be three angles.
Quaternion ReadRotation(const Node& node) {
    if (node.IsScalar()) return Quaternion::Euler(0, 0, node.AsFloat());
    return node.Items().size() == 4 ? ReadFloats<Quaternion>(node) : Quaternion::Euler(ReadFloats<Vector3>(node));
}

template <class Key>
void RequireRisingTimes(const std::vector<Key>& keys, const Node& node) {
    if (!std::ranges::is_sorted(keys, {}, &Key::time)) node.Fail("the keys' times must rise");
}

Curve ReadCurve(const Node& node) {
    if (node.IsScalar()) return {{{0, node.AsFloat()}}};
    std::vector<Curve::Key> keys;
    for (const Node& item : node.Items()) {
        const Vector2 point =
            item.Items().size() == 4 ? ReadFloats<Vector4>(item).XYZ().XY() : ReadFloats<Vector2>(item);
        keys.push_back({point.x, point.y});
    }
    RequireRisingTimes(keys, node);
    Curve curve = Curve::Straight(std::move(keys));
    // `Straight` had only times and values to go on; keys written with four numbers now get back
    // the in and out they were given. Key i is matched to item i, so `Straight` must keep their
    // number and order.
    for (size_t i = 0; i < curve.keys.size(); ++i)
        if (node.Items()[i].Items().size() == 4) curve.keys[i] = ReadFloats<Curve::Key>(node.Items()[i]);
    return curve;
}

Gradient ReadGradient(const Node& node) {
    if (node.IsScalar()) return {{{0, ReadColor(node)}}};
    Gradient gradient;
    for (const Node& item : node.Items()) {
        if (item.Items().size() != 2) item.Fail("expected [time, colour]");
        gradient.keys.push_back({item.Items()[0].AsFloat(), ReadColor(item.Items()[1])});
    }
    RequireRisingTimes(gradient.keys, node);
    return gradient;
}

// Writes all the floats of the key, so one read as [time, value] comes back as [time, value, in,
// out].
Node WriteKey(const Curve::Key& key) { return WriteFloats(key); }
Node WriteKey(const Gradient::Key& key) { return Node::List({Node(key.time), WriteFloats(key.color)}); }

}  // namespace

AssetSource& AssetSource::Current() {
    if (!CurrentSource()) CurrentSource() = std::make_shared<NoAssets>();
    return *CurrentSource();
}

std::shared_ptr<AssetSource> AssetSource::SetCurrent(std::shared_ptr<AssetSource> source) {
    return std::exchange(CurrentSource(), std::move(source));
}

template <PlainValue V>
V ReadPlain(const Node& node) {
    if constexpr (std::same_as<V, bool>)
        return node.AsBool();
    else if constexpr (std::floating_point<V>)
        return static_cast<V>(node.AsDouble());
    else if constexpr (std::same_as<V, std::string>)
        return node.AsText();
    else if constexpr (std::same_as<V, Color>)
        return ReadColor(node);
    else if constexpr (std::same_as<V, Quaternion>)
        return ReadRotation(node);
    else if constexpr (std::same_as<V, Curve>)
        return ReadCurve(node);
    else if constexpr (std::same_as<V, Gradient>)
        return ReadGradient(node);
    else if constexpr (std::same_as<V, Node>)
        return node;
    else
        return ReadFloats<V>(node);
}

template <PlainValue V>
Node WritePlain(const V& value) {
    if constexpr (std::same_as<V, bool>) {
        return Node(value ? "true" : "false");
    } else if constexpr (std::is_constructible_v<Node, V>) {
        return Node(value);
    } else if constexpr (requires { value.keys; }) {
        Node list = Node::List();
        for (const auto& key : value.keys) list.Items().push_back(WriteKey(key));
        return list;
    } else {
        return WriteFloats(value);
    }
}

// The template bodies are only in this source file, so a type added to `PlainValue` needs a line
// below, or its users fail to link.
#define INSTANTIATE_PLAIN(V)              \
    template V ReadPlain<V>(const Node&); \
    template Node WritePlain<V>(const V&)

INSTANTIATE_PLAIN(bool);
INSTANTIATE_PLAIN(float);
INSTANTIATE_PLAIN(double);
INSTANTIATE_PLAIN(std::string);
INSTANTIATE_PLAIN(Vector2);
INSTANTIATE_PLAIN(Vector3);
INSTANTIATE_PLAIN(Vector4);
INSTANTIATE_PLAIN(Quaternion);
INSTANTIATE_PLAIN(Color);
INSTANTIATE_PLAIN(Rect);
INSTANTIATE_PLAIN(Bounds);
INSTANTIATE_PLAIN(Curve);
INSTANTIATE_PLAIN(Gradient);
INSTANTIATE_PLAIN(Node);

// Accepts an entry's name or its value in decimal; the first match wins. The names gathered on the
// way serve the error message. `Fail` must not return, as no value follows it.
int64_t ReadEnum(const Node& node, const EnumTable& table) {
    const std::string name = node.AsText();
    std::string names;
    for (const auto& entry : table.Entries()) {
        if (entry.name == name || std::to_string(entry.value) == name) return entry.value;
        names += fmt::format("{}{}", names.empty() ? "" : ", ", entry.name);
    }
    node.Fail(fmt::format("unknown value '{}'; expected one of: {}", name, names));
}

// Null or empty text means no asset and gives null; a name that the source does not know is an
// error.
std::shared_ptr<Asset> ReadAsset(const Node& node, std::string_view kind) {
    if (node.IsNull() || node.AsText().empty()) return nullptr;
    auto asset = AssetSource::Current().Find(kind, node.AsText());
    if (!asset) node.Fail(fmt::format("there is no {} '{}'", kind, node.AsText()));
    return asset;
}

ObjectId LinkReader::Follow(const Node& link, Matcher, const std::type_info&) {
    link.Fail("a link needs a scene or template");
}

BoundListener LinkReader::Bind(const Node& listener, const Argument&) {
    listener.Fail("a listener needs a scene or template");
}

// The whole id is compared, not just its slot, so an id that merely shares a slot with a copied
// object maps to itself.
ObjectId LinkMap::operator()(ObjectId source) const {
    const size_t slot = source.SlotIndex();
    return slot < bySlot.size() && bySlot[slot].first == source ? bySlot[slot].second : source;
}

void LinkMap::Add(ObjectId source, ObjectId copy) {
    const uint32_t slot = source.SlotIndex();
    if (slot >= bySlot.size()) bySlot.resize(2 * size_t{slot});
    bySlot[slot] = {source, copy};
    usedSlots.push_back(slot);
}

// Resets only the slots that were added, so the cost follows the size of the last copy, not of the
// table.
void LinkMap::Clear() {
    for (const uint32_t slot : usedSlots) bySlot[slot] = {};
    usedSlots.clear();
}

void EventCodec::Read(const Node& node, EventBase& event, LinkReader& links, const Argument& live) {
    event.bound.clear();
    for (const Node& listener : node.IsScalar() ? std::span(&node, 1) : std::span(node.Items()))
        if (!listener.IsNull()) event.bound.push_back(links.Bind(listener, live));
}

Node EventCodec::Write(const EventBase& event, LinkWriter& links) {
    Node listeners;
    for (const BoundListener& listener : event.bound) listeners.Items().push_back(links.Listener(listener));
    return listeners;
}

// Copies the listeners whole, then redirects their targets: one inside the copied tree becomes its
// copy, one outside stays as it was.
void EventCodec::Copy(const EventBase& from, EventBase& to, const LinkMap& map) {
    to.bound = from.bound;
    for (BoundListener& listener : to.bound) listener.target = Ref<Object>::FromId(map(listener.target.Id()));
}
