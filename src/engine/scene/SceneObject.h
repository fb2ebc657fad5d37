#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Matrix4.h"

class Component;
class RectTransform;
class TypeInfo;
struct Scene;

/// A named node of a scene: a transform, components and children. The scene owns it; everyone else holds a `Ref`.
class SceneObject final : public Object {
public:
    ~SceneObject() override;

    /// An empty, active object at its parent's origin, or a root of the active scene.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {});
    /// The first active object of any scene with that name, or at that path below such an object.
    static Ref<SceneObject> FindInScenes(std::string_view path);

    const std::string& Name() const { return name; }
    /// Keeps the name's room: a name no longer than one it had makes nothing.
    void SetName(std::string_view value) { name.assign(value); }
    /// "Root/Child/Grandchild".
    std::string Path() const;
    std::string Where() const override { return Path(); }

    int Layer() const { return layer; }
    void SetLayer(int value);
    /// Changes whenever an object that has components changes its layer, so that those who sort components by layer
    /// need not ask each one every frame.
    static uint32_t LayerRevision() { return layerRevision; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    /// A promise that the object never moves, so that it can be batched.
    bool IsStatic() const { return isStatic; }
    void SetStatic(bool value);
    /// Changes whenever a static object may have moved, and whenever an object becomes static or stops being so, so
    /// that copies of static places need not be checked one by one.
    static uint32_t StaticRevision() { return staticRevision; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // Hierarchy

    Ref<SceneObject> Parent() const { return parent; }
    Ref<SceneObject> Root() const;
    /// An empty parent makes it a root. The local transform stays, unless the world one is to be kept.
    void SetParent(Ref<SceneObject> newParent, bool keepWorldTransform = false);
    /// True for itself, too.
    bool IsWithin(Ref<SceneObject> ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    Ref<SceneObject> Child(int index) const { return children.at(index).get(); }
    /// A copy, so the loop over it may change the hierarchy.
    std::vector<Ref<SceneObject>> Children() const;
    /// The object at "Child/Grandchild", active or not.
    Ref<SceneObject> Find(std::string_view path) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    /// Makes this object a root that single scene loads leave alone.
    void KeepAcrossScenes();
    /// Empty for templates and for objects kept across scenes. There for tests.
    const std::string& SceneName() const;

    // Transform

    Vector3 LocalPosition() const { return localPosition; }
    Quaternion LocalRotation() const { return localRotation; }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Quaternion::Euler(angles)); }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return LocalToWorld().Position(); }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    /// The product of the scales down to here; exact only when no rotation lies between uneven ones.
    Vector3 WorldScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }

    Vector3 Right() const { return Rotation() * Vector3::Right; }
    Vector3 Up() const { return Rotation() * Vector3::Up; }
    Vector3 Forward() const { return Rotation() * Vector3::Forward; }
    void LookAt(Vector3 point, Vector3 up = Vector3::Up);
    /// Turns about the object's own axes.
    void Rotate(Vector3 angles) { SetLocalRotation((localRotation * Quaternion::Euler(angles)).Normalized()); }

    const Matrix4& LocalToWorld() const {
        if (worldIsStale) UpdateWorld();
        return localToWorld;
    }
    Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().TransformPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }
    /// Differs from its last reading whenever the world transform may have changed.
    uint32_t TransformVersion() const {
        if (worldIsStale) UpdateWorld();
        return transformVersion;
    }

    /// Empty outside the canvas. `AddComponent<RectTransform>()` gives the object one.
    Ref<RectTransform> GetRect() const { return rect; }

    // Components

    template <class T>
    Ref<T> AddComponent() {
        return Ref<T>::FromId(Attach(std::make_unique<T>(), typeid(T)));
    }

    template <class T>
    Ref<T> GetComponent() const {
        return FindComponent<T>();
    }

    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }

    /// Like `GetComponent`, but `T` may be an interface. Null when absent.
    template <class T>
    T* FindComponent() const {
        for (const auto& component : components)
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }

    /// On this object or the nearest ancestor, active or not.
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const SceneObject* object = this; object; object = object->parent)
            if (T* found = object->FindComponent<T>()) return found;
        return {};
    }

    /// On this object, or the first below it, depth first.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        if (T* found = FindComponent<T>()) return found;
        for (const auto& child : children) {
            if (!includeInactive && !child->activeSelf) continue;
            if (const Ref<T> found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return {};
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        Collect(found, Reach::Self);
        return found;
    }

    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        Collect(found, includeInactive ? Reach::AllBelow : Reach::ActiveBelow);
        return found;
    }

    /// For walks that change nothing and must not allocate.
    std::span<const std::unique_ptr<Component>> OwnedComponents() const { return components; }
    /// Changes whenever the object gains or loses a component.
    uint32_t ComponentsRevision() const { return componentsRevision; }
    std::span<const std::unique_ptr<SceneObject>> OwnedChildren() const { return children; }

private:
    friend class Component;
    friend class Lifecycle;
    friend class RectTransform;
    friend class TreeBuilder;
    enum class Reach { Self, ActiveBelow, AllBelow };

    SceneObject();
    static SceneObject& New(std::string name, SceneObject* parent, Scene& scene);
    Component& Hold(std::unique_ptr<Component> component, const TypeInfo& type);
    ObjectId Attach(std::unique_ptr<Component> component, const std::type_info& type);
    std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
    std::unique_ptr<SceneObject> Detach();
    void MoveTo(SceneObject* newParent, Scene& newScene);
    void SetScene(Scene& newScene);
    void UpdateWorld() const;
    void MarkWorldStale();

    template <class T>
    void Collect(std::vector<Ref<T>>& found, Reach reach) const {
        for (const auto& component : components)
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        for (const auto& child : children)
            if (reach == Reach::AllBelow || (reach == Reach::ActiveBelow && child->activeSelf))
                child->Collect(found, reach);
    }

    static inline uint32_t layerRevision = 0;
    static inline uint32_t staticRevision = 0;

    std::string name;
    std::string tag;
    Scene* scene = nullptr;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    Ref<RectTransform> rect;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One;
    mutable Matrix4 localToWorld;
    mutable Quaternion worldRotation;
    mutable uint32_t transformVersion = 0;
    mutable bool worldIsStale = true;

    int layer = 0;
    uint32_t componentsRevision = 0;
    bool isStatic = false;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool dying = false;
};

/// A deep copy of a template or a live object, with the links inside it pointing into the copy. It keeps the source's
/// name and local transform, and its hooks have run when this returns.
Ref<SceneObject> Instantiate(Ref<SceneObject> source, Ref<SceneObject> parent = {});

/// Destroys an object with all below it, or one component, at the end of the frame or of the delay in scaled seconds.
/// Harmless on a dead reference.
void Destroy(Ref<Object> target, float delaySeconds = 0);
void DestroyImmediate(Ref<Object> target);
