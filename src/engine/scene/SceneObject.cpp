/*
 * Implements the scene tree: ownership, lookup by path, transforms and the attaching of
 * components. An object is owned by its parent's child list or, without a parent, by its scene's
 * root list, and Siblings picks between the two. World matrix and rotation are cached: a change
 * marks the subtree stale, and the next reader recomputes them through the parents. Operations
 * such as SetParent change the tree first and call Lifecycle afterwards, so that activity and
 * notifications are worked out on the new structure.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace {

constexpr int LayerCount = 32;

/// Cuts the first name off a path.
std::string_view TakeName(std::string_view& path) {
    const std::string_view name = path.substr(0, path.find('/'));
    // Drops the name and its slash: "a/b" leaves "b". For a plain "a" the minimum stops at the end
    // of the text and leaves an empty path.
    path.remove_prefix(std::min(name.size() + 1, path.size()));
    return name;
}

// Depth first, skipping everything under an inactive object. If the rest of the path leads
// nowhere, or to something inactive, the search goes on, so a later object of the same name can
// still match.
Ref<SceneObject> FindActive(const SceneObject& object, std::string_view name, std::string_view below) {
    if (!object.ActiveSelf()) return {};
    if (object.Name() == name)
        if (const auto found = object.Find(below); found && found->ActiveInHierarchy()) return found;
    for (const auto& child : object.OwnedChildren())
        if (const auto found = FindActive(*child, name, below)) return found;
    return {};
}

/// A zero scale has flattened that axis for good; anything is as right as 0.
Vector3 Unscaled(Vector3 vector, Vector3 scale) {
    for (int axis = 0; axis < 3; ++axis) vector[axis] = scale[axis] != 0 ? vector[axis] / scale[axis] : 0;
    return vector;
}

}  // namespace

SceneObject::SceneObject() = default;
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::New(std::string name, SceneObject* parent, Scene& scene) {
    std::unique_ptr<SceneObject> object(new SceneObject);
    object->name = std::move(name);
    object->parent = parent;
    // A parent's scene wins over the argument. Siblings reads both parent and scene, so they must
    // be set before it is called.
    object->scene = parent ? parent->scene : &scene;
    auto& siblings = object->Siblings();
    return *siblings.emplace_back(std::move(object));
}

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    SceneObject& object = New(std::move(name), parent.Get(), *SceneSet::Get().active);
    Lifecycle::UpdateActivity(&object);
    Lifecycle::NotifyChildrenChanged(parent.Get());
    return &object;
}

Ref<SceneObject> SceneObject::FindInScenes(std::string_view path) {
    const std::string_view name = TakeName(path);
    for (const Ref<SceneObject> root : World::Roots())
        if (const auto found = FindActive(*root, name, path)) return found;
    return {};
}

std::string SceneObject::Path() const { return parent ? parent->Path() + "/" + name : name; }

void SceneObject::SetLayer(int value) {
    if (value < 0 || value >= LayerCount) throw std::out_of_range(fmt::format("there is no layer {}", value));
    // Only objects that hold components count towards the revision.
    if (std::exchange(layer, value) != value && !components.empty()) ++layerRevision;
}

void SceneObject::SetStatic(bool value) {
    if (std::exchange(isStatic, value) != value) ++staticRevision;
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(activeSelf, active) == active) return;
    Lifecycle::UpdateActivity(this);
}

Ref<SceneObject> SceneObject::Root() const { return parent ? parent->Root() : this; }

// An object is within itself, which lets SetParent refuse the object as its own parent with the
// same test.
bool SceneObject::IsWithin(Ref<SceneObject> ancestor) const {
    return this == ancestor.Get() || (parent && parent->IsWithin(ancestor));
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
    return parent ? parent->children : scene->roots;
}

// Hands ownership to the caller, who must put the object into a list again, or it is destroyed.
// Parent and scene must still be the old ones, as they locate the list to remove it from.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    const auto place = Siblings().begin() + SiblingIndex();
    std::unique_ptr<SceneObject> self = std::move(*place);
    Siblings().erase(place);
    return self;
}

void SceneObject::MoveTo(SceneObject* newParent, Scene& newScene) {
    auto self = Detach();
    // Must follow Detach, which needs the old parent, and come before Siblings, which now has to
    // name the new list. The same goes for the scene when the object becomes a root.
    parent = newParent;
    SetScene(newScene);
    Siblings().push_back(std::move(self));
    MarkWorldStale();
}

void SceneObject::SetScene(Scene& newScene) {
    // A subtree shares one scene, so if this object is already there, its children are too.
    if (std::exchange(scene, &newScene) == &newScene) return;
    for (const auto& child : children) child->SetScene(newScene);
}

void SceneObject::SetParent(Ref<SceneObject> newParent, bool keepWorldTransform) {
    if (newParent.Get() == parent || dying) return;
    // A cycle would cut the subtree off from the scene and leave it owning itself.
    if (newParent && newParent->IsWithin(this)) throw std::logic_error(Path() + " cannot become its own descendant");

    SceneObject* oldParent = parent;
    // Taken before the move, because afterwards these would be computed under the new parent.
    const Vector3 position = Position(), scale = WorldScale();
    const Quaternion rotation = Rotation();
    MoveTo(newParent.Get(), newParent ? *newParent->scene : *scene);
    // Fits the rectangle to its new parent first. If the world transform is kept, SetPosition then
    // corrects the anchored position through FollowLocalPosition.
    if (rect) rect->Refresh();
    if (keepWorldTransform) {
        SetPosition(position);
        SetRotation(rotation);
        // A world scale of 6 under a parent scaled by 2 becomes a local scale of 3.
        SetLocalScale(parent ? Unscaled(scale, parent->WorldScale()) : scale);
    }

    Lifecycle::UpdateActivity(this);
    Lifecycle::NotifyParentChanged(*this);
    Lifecycle::NotifyChildrenChanged(oldParent);
    Lifecycle::NotifyChildrenChanged(parent);
}

// Returns a copy, so a caller can add, remove or reorder children while going through it.
std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> copy;
    copy.reserve(children.size());
    for (const auto& child : children) copy.push_back(child.get());
    return copy;
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    if (path.empty()) return this;
    const std::string_view first = TakeName(path);
    if (first == ".") return Find(path);
    if (first == "..") return parent ? parent->Find(path) : nullptr;
    // Names need not be unique: when one child of that name lacks the rest of the path, the next
    // is tried. Inactive objects are found as well.
    for (const auto& child : children)
        if (child->name == first)
            if (const auto found = child->Find(path)) return found;
    return {};
}

int SceneObject::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(Siblings(), this, &std::unique_ptr<SceneObject>::get) -
                            Siblings().begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    index = Math::Clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (siblings[index].get() == this) return;
    // The index is the final place, counted without the object itself: moving A to 2 in A, B, C
    // first leaves B, C and then gives B, C, A.
    auto self = Detach();
    siblings.insert(siblings.begin() + index, std::move(self));
    Lifecycle::NotifyChildrenChanged(parent);
}

void SceneObject::KeepAcrossScenes() {
    SetParent({}, /*keepWorldTransform*/ true);
    // SetParent has made it a root, or it was one already; this moves it from its scene's roots to
    // the kept ones, and its whole subtree changes scene with it.
    if (!dying) MoveTo(nullptr, SceneSet::Get().kept);
}

const std::string& SceneObject::SceneName() const { return scene->name; }

void SceneObject::SetLocalPosition(Vector3 position) {
    if (std::exchange(localPosition, position) == position) return;
    // Without this the anchored position would be out of date, and the next Refresh would move the
    // object back.
    if (rect) rect->FollowLocalPosition();
    MarkWorldStale();
}

void SceneObject::SetLocalRotation(Quaternion rotation) {
    if (std::exchange(localRotation, rotation) != rotation) MarkWorldStale();
}

void SceneObject::SetLocalScale(Vector3 scale) {
    if (std::exchange(localScale, scale) != scale) MarkWorldStale();
}

Quaternion SceneObject::Rotation() const {
    if (worldIsStale) UpdateWorld();
    return worldRotation;
}

// Multiplies the local scales up the tree axis by axis, ignoring rotations; it is computed anew on
// each call.
Vector3 SceneObject::WorldScale() const {
    return parent ? Vector3::Scale(parent->WorldScale(), localScale) : localScale;
}

void SceneObject::SetPosition(Vector3 position) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quaternion rotation) {
    SetLocalRotation(parent ? (parent->Rotation().Inverse() * rotation).Normalized() : rotation);
}

void SceneObject::LookAt(Vector3 point, Vector3 up) {
    const Vector3 forward = (point - Position()).Normalized();
    // With no direction to look in, the rotation stays as it is.
    if (forward != Vector3::Zero) SetRotation(Quaternion::LookRotation(forward, up));
}

// Undoes the transforms from the root downwards, at each level position first, then rotation, then
// scale. It works from the local values and does not touch the cached matrix.
Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    return Unscaled(localRotation.Inverse() * (inParent - localPosition), localScale);
}

void SceneObject::UpdateWorld() const {
    const Matrix4 local = Matrix4::Compose(localPosition, localRotation, localScale);
    localToWorld = parent ? parent->LocalToWorld() * local : local;
    // Reads the parent's field directly, which relies on the LocalToWorld call above having
    // brought the parent up to date.
    worldRotation = parent ? parent->worldRotation * localRotation : localRotation;
    worldIsStale = false;
    ++transformVersion;
}

// Everything below a stale object is stale already: a child cannot be updated without its parent.
void SceneObject::MarkWorldStale() {
    if (std::exchange(worldIsStale, true)) return;
    // Counted once per change from current to stale, so several moves before the next read add
    // one.
    if (isStatic) ++staticRevision;
    for (const auto& child : children) child->MarkWorldStale();
}

Component& SceneObject::Hold(std::unique_ptr<Component> component, const TypeInfo& type) {
    component->owner = this;
    component->type = &type;
    if (auto* asRect = dynamic_cast<RectTransform*>(component.get())) rect = asRect;
    ++componentsRevision;
    return *components.emplace_back(std::move(component));
}

ObjectId SceneObject::Attach(std::unique_ptr<Component> component, const std::type_info& type) {
    const bool isRect = type == typeid(RectTransform);
    // An object has at most one RectTransform: the new one is discarded and the caller gets the id
    // of the present one.
    if (isRect && rect) return rect.Id();

    Component& added = Hold(std::move(component), TypeInfo::Of(type));
    if (isRect) {
        // First turns the object's current position into an anchored position; refreshing first
        // would move the object to the default offset. Activation comes last, when the size is
        // known.
        rect->FollowLocalPosition();
        rect->Refresh();
    }
    Lifecycle::UpdateActivity(added);
    return added.Id();
}

void Destroy(Ref<Object> target, float delaySeconds) { Lifecycle::DestroyLater(target, delaySeconds); }
void DestroyImmediate(Ref<Object> target) { Lifecycle::DestroyNow(target); }
