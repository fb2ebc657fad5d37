#pragma once

#include <array>
#include <optional>
#include <typeinfo>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/math/Curve.h"
#include "engine/math/Shapes.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

/// Follows the links of a document that is being read. This base knows none, and serves plain records.
class LinkReader {
public:
    using Matcher = bool (*)(const Object&);
    virtual ~LinkReader() = default;
    virtual ObjectId Follow(const Node& link, Matcher matches, const std::type_info& wanted);
    virtual BoundListener Bind(const Node& listener, const Argument& live);
    /// Is shown the value of each field that was described with `Checked`.
    virtual void Check(std::string_view /*kind*/, const Node& /*value*/) {}
};

/// Spells the links of objects that are being written.
class LinkWriter {
public:
    virtual ~LinkWriter() = default;
    virtual Node Link(ObjectId target) = 0;
    virtual Node Listener(const BoundListener& listener) = 0;
    virtual Node AssetName(std::string_view kind, const std::shared_ptr<Asset>& asset) = 0;
};

/// During a copy: the counterpart of each object inside the copied tree; any other maps to itself.
class LinkMap {
public:
    ObjectId operator()(ObjectId source) const;
    void Add(ObjectId source, ObjectId copy);
    void Clear();

private:
    std::vector<std::pair<ObjectId, ObjectId>> bySlot;
    std::vector<uint32_t> usedSlots;
};

/// How a field of type `V` is read from a document, written to one, and copied with its object.
template <class V>
struct Codec;

template <class V>
struct CopiedAsIs {
    static void Copy(const V& from, V& to, const LinkMap&) { to = from; }
};

/// Colours are "#rrggbb[aa]" or 3 or 4 numbers; one number fills a vector; a rotation is a roll, 3 angles or a
/// quaternion; a rectangle is x, y, width, height; a curve is a list of [time, value] (straight) or [time, value, in,
/// out].
template <class V>
concept PlainValue =
    std::same_as<V, bool> || std::same_as<V, float> || std::same_as<V, double> || std::same_as<V, std::string> ||
    std::same_as<V, Vector2> || std::same_as<V, Vector3> || std::same_as<V, Vector4> || std::same_as<V, Quaternion> ||
    std::same_as<V, Color> || std::same_as<V, Rect> || std::same_as<V, Bounds> || std::same_as<V, Curve> ||
    std::same_as<V, Gradient> || std::same_as<V, Node>;

template <PlainValue V>
V ReadPlain(const Node& node);
template <PlainValue V>
Node WritePlain(const V& value);

template <PlainValue V>
struct Codec<V> : CopiedAsIs<V> {
    static void Read(const Node& node, V& value, LinkReader&) { value = ReadPlain<V>(node); }
    static Node Write(const V& value, LinkWriter&) { return WritePlain(value); }
};

template <std::integral V>
    requires(!PlainValue<V>)
struct Codec<V> : CopiedAsIs<V> {
    static void Read(const Node& node, V& value, LinkReader&) {
        const int64_t number = node.AsInteger();
        value = static_cast<V>(number);
        if (static_cast<int64_t>(value) != number) node.Fail("the number is out of range");
    }
    static Node Write(V value, LinkWriter&) { return Node(std::to_string(static_cast<int64_t>(value))); }
};

int64_t ReadEnum(const Node& node, const EnumTable& table);

template <NamedEnum V>
struct Codec<V> : CopiedAsIs<V> {
    static void Read(const Node& node, V& value, LinkReader&) { value = V(ReadEnum(node, EnumTableOf<V>())); }
    static Node Write(V value, LinkWriter&) { return Node(EnumName(value)); }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(const Node& node, Ref<T>& value, LinkReader& links) {
        const auto matches = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
        value = node.IsNull() ? Ref<T>() : Ref<T>::FromId(links.Follow(node, matches, typeid(T)));
    }
    static Node Write(Ref<T> value, LinkWriter& links) { return links.Link(value.Id()); }
    static void Copy(Ref<T> from, Ref<T>& to, const LinkMap& map) { to = Ref<T>::FromId(map(from.Id())); }
};

std::shared_ptr<Asset> ReadAsset(const Node& node, std::string_view kind);

template <std::derived_from<Asset> T>
struct Codec<std::shared_ptr<T>> : CopiedAsIs<std::shared_ptr<T>> {
    static void Read(const Node& node, std::shared_ptr<T>& value, LinkReader&) {
        value = std::dynamic_pointer_cast<T>(ReadAsset(node, T::Kind));
    }
    static Node Write(const std::shared_ptr<T>& value, LinkWriter& links) {
        return value ? links.AssetName(T::Kind, value) : Node();
    }
};

/// A value that may be absent. Each copy gets a value of its own.
template <class Holder, class V>
struct HeldCodec {
    static V& Fill(std::optional<V>& holder) { return holder.emplace(); }
    static V& Fill(std::shared_ptr<V>& holder) { return *(holder = std::make_shared<V>()); }

    static void Read(const Node& node, Holder& value, LinkReader& links) {
        if (node.IsNull()) return value.reset();
        Codec<V>::Read(node, value ? *value : Fill(value), links);
    }
    static Node Write(const Holder& value, LinkWriter& links) {
        return value ? Codec<V>::Write(*value, links) : Node();
    }
    static void Copy(const Holder& from, Holder& to, const LinkMap& map) {
        if (!from) return to.reset();
        Codec<V>::Copy(*from, Fill(to), map);
    }
};

template <class V>
    requires(!std::derived_from<V, Asset>)
struct Codec<std::shared_ptr<V>> : HeldCodec<std::shared_ptr<V>, V> {};

template <class V>
struct Codec<std::optional<V>> : HeldCodec<std::optional<V>, V> {};

template <class List>
struct ListCodec {
    using V = List::value_type;
    static constexpr bool Grows = requires(List list) { list.resize(0); };

    static void Read(const Node& node, List& list, LinkReader& links) {
        const std::vector<Node>& items = node.Items();
        if constexpr (Grows) list = List(items.size());
        if (items.size() != list.size()) node.Fail("expected " + std::to_string(list.size()) + " items");
        for (size_t i = 0; i < items.size(); ++i) {
            V item{};
            Codec<V>::Read(items[i], item, links);
            list[i] = std::move(item);
        }
    }
    static Node Write(const List& list, LinkWriter& links) {
        Node node = Node::List();
        for (const V& item : list) node.Items().push_back(Codec<V>::Write(item, links));
        return node;
    }
    static void Copy(const List& from, List& to, const LinkMap& map) {
        if constexpr (std::derived_from<Codec<V>, CopiedAsIs<V>>) {
            to = from;
        } else {
            if constexpr (Grows) to = List(from.size());
            for (size_t i = 0; i < from.size(); ++i) Codec<V>::Copy(from[i], to[i], map);
        }
    }
};

template <class V>
struct Codec<std::vector<V>> : ListCodec<std::vector<V>> {};

template <class V, size_t N>
struct Codec<std::array<V, N>> : ListCodec<std::array<V, N>> {};

/// Only the listeners bound in a template are read, written and copied.
struct EventCodec {
    static void Read(const Node& node, EventBase& event, LinkReader& links, const Argument& live);
    static Node Write(const EventBase& event, LinkWriter& links);
    static void Copy(const EventBase& from, EventBase& to, const LinkMap& map);
};

template <class... Args>
struct Codec<Event<Args...>> : EventCodec {
    static void Read(const Node& node, Event<Args...>& event, LinkReader& links) {
        if constexpr (sizeof...(Args) == 1 && (std::is_constructible_v<Argument, Args> && ...)) {
            EventCodec::Read(node, event, links, Argument(Args{}...));
        } else {
            EventCodec::Read(node, event, links, {});
        }
    }
};
