/*
 * Writes live object trees as a document from which `TreeBuilder` can make them again. Objects are
 * described from the top down, and each component's type writes its fields, calling back here for
 * links, listeners and asset names. Links become paths relative to the object being described,
 * which `current` holds during the walk. Values that the builder would assume anyway are mostly
 * left out.
 */
#include "engine/scene/RectTransform.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TreeBuilder.h"

namespace {

/// Describes object trees in the form that `TreeBuilder` reads.
class TreeWriter : private LinkWriter {
public:
    TreeWriter(std::span<const Ref<SceneObject>> roots, const Templates::AssetNamer& nameAsset)
        : roots(roots), nameAsset(nameAsset) {}

    Node Write() {
        Node document = Node::Map();
        Keys keys;
        for (const Ref<SceneObject> root : roots)
            document.Entries().push_back({keys.For("/" + root->Name()), Describe(*root)});
        return document;
    }

private:
    /// Numbers the keys that repeat within one object.
    class Keys {
    public:
        // Two children named Enemy become "/Enemy" and "/Enemy#2". A name that holds a '#' is
        // numbered even when single, "/A#1" as "/A#1#1", because `NameOf` cuts off the last '#'
        // and what follows.
        std::string For(const std::string& key) {
            const int count = ++counts[key];
            return count > 1 || key.find('#') != key.npos ? fmt::format("{}#{}", key, count) : key;
        }

    private:
        std::unordered_map<std::string, int> counts;
    };

    Node Describe(const SceneObject& object) {
        Node description = Properties(object);
        Keys keys;
        // Must be set before the components are written, since their links start here. Children
        // come afterwards because describing them moves `current` on.
        current = &object;
        for (const auto& component : object.OwnedComponents()) {
            Node values = component->GetType().Write(component.get(), *this);
            // The rectangle's fields go among the object's own properties, as the builder refuses
            // a "+RectTransform" key.
            if (component.get() == object.GetRect().Get()) {
                for (auto& entry : values.Entries()) description.Entries().push_back(std::move(entry));
                continue;
            }
            if (!component->Enabled()) values.Set("enabled", "false");
            description.Entries().push_back({keys.For("+" + component->TypeName()), std::move(values)});
        }
        for (const auto& child : object.OwnedChildren())
            description.Entries().push_back({keys.For("/" + child->Name()), Describe(*child)});
        return description;
    }

    static Node Properties(const SceneObject& object) {
        Node properties = Node::Map();
        // Written even when zero: under a parent with a rectangle, an object without a position
        // would be given a rectangle when built.
        properties.Set("position", WritePlain(object.LocalPosition()));
        if (object.LocalRotation() != Quaternion::Identity)
            properties.Set("rotation", WritePlain(object.LocalRotation()));
        if (object.LocalScale() != Vector3::One) properties.Set("scale", WritePlain(object.LocalScale()));
        // The builder starts from the parent's layer, so only a difference is written. A child on
        // layer 0 under a parent on 5 does need its "0".
        if (object.Layer() != (object.Parent() ? object.Parent()->Layer() : 0))
            properties.Set("layer", std::to_string(object.Layer()));
        if (!object.ActiveSelf()) properties.Set("active", "false");
        if (object.IsStatic()) properties.Set("static", "true");
        if (!object.Tag().empty()) properties.Set("tag", object.Tag());
        return properties;
    }

    /// From the object being described where the two share a tree, so that scenes and templates read it alike.
    std::optional<std::string> PathTo(const Object* target) const {
        // A null target stays null through both casts, matches no root and so gets no path.
        const auto* component = dynamic_cast<const Component*>(target);
        const auto* object = component ? component->Owner().Get() : static_cast<const SceneObject*>(target);
        const auto root =
            std::ranges::find_if(roots, [object](Ref<SceneObject> top) { return object && object->IsWithin(top); });
        if (root == roots.end()) return std::nullopt;
        // In another tree the path starts with that root's name, which `FromTop` looks up among
        // the roots of a scene.
        if (!current->IsWithin(*root)) return "/" + (*root)->Name() + PathBelow(*root->Get(), *object);

        std::string path = ".";
        const SceneObject* shared = current;
        // Climbs until the target lies below. From Canvas/Menu/Play to Canvas/Title this takes two
        // steps and gives "./../../Title". The loop ends because both lie within the same root.
        for (; !object->IsWithin(shared); shared = shared->Parent().Get()) path += "/..";
        return path + PathBelow(*shared, *object);
    }

    static std::string PathBelow(const SceneObject& ancestor, const SceneObject& object) {
        const std::string path = object.Path().substr(ancestor.Path().size());
        // Follows the path to see that it leads back to the same object. Where siblings share a
        // name it may reach another one, and throwing is better than writing a link that silently
        // changes its target.
        if (ancestor.Find("." + path).Get() != &object)
            throw std::logic_error("a link to " + object.Path() + " needs a unique path");
        return path;
    }

    // An unresolved target, or one outside the written trees, becomes a null node.
    Node Link(ObjectId target) override {
        const auto path = PathTo(target.Resolve());
        return path ? Node(*path) : Node();
    }

    // Writes the form that `ParseListener` takes apart, such as
    // "./../SceneObject.SetActive(true)". Without a constant the parentheses are left out too,
    // because "()" would be read as an empty constant.
    Node Listener(const BoundListener& listener) override {
        const auto path = PathTo(listener.target.Get());
        if (!path) return {};
        const Ref<Component> component = listener.target.As<Component>();
        const std::string& typeName = (component ? component->GetType() : TreeBuilder::SceneObjectType()).name;
        const auto spell = []<class T>(const T& constant) -> std::string {
            if constexpr (std::same_as<T, std::monostate>)
                return "";
            else
                return fmt::format("({})", constant);
        };
        return fmt::format("{}/{}.{}{}", *path, typeName, listener.operation->name,
                           std::visit(spell, listener.constant));
    }

    Node AssetName(std::string_view kind, const std::shared_ptr<Asset>& asset) override {
        return nameAsset(kind, asset);
    }

    std::span<const Ref<SceneObject>> roots;
    // Held by reference, like the roots in the span, so both must outlive the writer.
    // `Templates::Write` uses it within a single call.
    const Templates::AssetNamer& nameAsset;
    // The object whose components are being written; null until the first `Describe`.
    const SceneObject* current = nullptr;
};

}  // namespace

Node Templates::Write(std::span<const Ref<SceneObject>> roots, const AssetNamer& nameAsset) {
    return TreeWriter(roots, nameAsset).Write();
}
