#pragma once

// Internal to the scene layer.

#include <unordered_map>

#include "engine/scene/Reflection.h"

/// Makes object trees, from a document or as a copy. No hook runs here: the caller activates the finished tree.
class TreeBuilder : private LinkReader {
public:
    /// The top objects are left outside any scene. Nothing remains when it throws.
    static std::vector<SceneObject*> Build(const Node& document, bool isScene);
    static SceneObject& Copy(const SceneObject& source, SceneObject* parent);
    static void MoveInto(SceneObject& root, Scene& scene);

    /// What `SceneObject.Operation` in a listener can name.
    static const TypeInfo& SceneObjectType();

private:
    struct PendingFields {
        Component* component;
        const Node* values;
    };
    using ComponentPairs = std::vector<std::pair<const Component*, Component*>>;

    explicit TreeBuilder(bool isScene) : isScene(isScene) {}

    void Fill(SceneObject& object, const Node& description);
    void ReadProperties(SceneObject& object, const Node& description);
    void AddComponent(SceneObject& object, std::string_view typeName, const Node& values);
    void AddChildren(SceneObject& object, const Node& description);

    ObjectId Follow(const Node& link, Matcher matches, const std::type_info& wanted) override;
    BoundListener Bind(const Node& listener, const Argument& live) override;
    void Check(std::string_view kind, const Node& value) override;
    Object* Locate(const Node& at, std::string_view path, std::string_view wanted,
                   const std::function<bool(const Object&)>& matches) const;
    SceneObject* FromTop(const Node& at, std::string_view path) const;

    static std::unique_ptr<SceneObject> CopyShape(const SceneObject& source, SceneObject* parent, Scene& scene,
                                                  LinkMap& map, ComponentPairs& pairs);

    bool isScene;
    std::vector<SceneObject*> roots;
    std::vector<PendingFields> pending;
    std::unordered_map<const SceneObject*, const Node*> topOf;
    SceneObject* current = nullptr;
};
