/*
 * Turns documents into object trees, copies existing trees, and keeps built templates by name for
 * later use. Building takes two passes: the tree is made first, with component values set aside,
 * and then those values are read, which calls back into `Follow`, `Bind` and `Check` to resolve
 * links and listeners. A link that starts with `template:` can build a further template in the
 * middle of that second pass. Copying is split the same way, shape before fields, so that links
 * can be mapped to the new objects. Activity is left to the caller, as `Instantiate` does it.
 */
#include "engine/scene/TreeBuilder.h"

#include "engine/core/ScopeExit.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TreeFormat.h"
#include "engine/scene/World.h"

namespace {

using namespace TreeFormat;

constexpr std::string_view TemplatePrefix = "template:";
constexpr int LastLayer = 31;

// An entry can outlast its object, so `Find` tests the reference as well as the key.
std::unordered_map<std::string, Ref<SceneObject>> builtTemplates;
// Names whose build has begun but not ended, outermost first. `Find` uses it to stop templates
// that link back to themselves.
std::vector<std::string> templatesInProgress;
Templates::ValueCheck valueCheck;

const OnWorldReset forget([] { builtTemplates.clear(); });

// Decides whether an object gets a RectTransform. It looks at the parent, so the object must
// already be attached when this is asked.
bool NeedsRect(const SceneObject& object, const Node& description) {
    if (std::ranges::any_of(description.Entries(), IsRectProperty, &Node::Entry::key)) return true;
    // Under a parent with a rectangle, an object with no rectangle keys gets one too, and fills
    // the parent. Giving a `position` opts out of that.
    return object.Parent() && object.Parent()->GetRect() && !description.Find("position");
}

/// The object itself, or else the first of its components, that fits.
Object* FirstMatch(SceneObject& object, const std::function<bool(const Object&)>& matches) {
    if (matches(object)) return &object;
    for (const auto& component : object.OwnedComponents())
        if (matches(*component)) return component.get();
    return nullptr;
}

// Anything that is not a component is taken to be a scene object, whose type is described by hand
// in `SceneObjectType`.
const TypeInfo& TypeOf(const Object& object) {
    const auto* component = dynamic_cast<const Component*>(&object);
    return component ? component->GetType() : TreeBuilder::SceneObjectType();
}

/// "Path/Component.Operation(constant)", taken apart.
struct ListenerText {
    std::string path, typeName, operation;
    std::optional<std::string> constant;
};

// "../Panel/SceneObject.SetActive(true)" gives the path "../Panel/", the type "SceneObject", the
// operation "SetActive" and the constant "true". The path keeps its last mark, so
// "^Slider.SetValue" gives "^", which `Locate` compares with.
ListenerText ParseListener(const Node& listener) {
    ListenerText parts;
    std::string text = listener.AsText();
    // The constant is cut off first, because it may hold a dot itself, as in "(0.5)". Empty
    // parentheses give an empty constant, which is not the same as none.
    if (const size_t open = text.rfind('('); open != text.npos && text.ends_with(')')) {
        parts.constant = text.substr(open + 1, text.size() - open - 2);
        text.resize(open);
    }
    const size_t dot = text.rfind('.');
    // Without a mark, `npos + 1` wraps to 0, so the path is empty and the type starts the text.
    const size_t typeStart = text.find_last_of("/^") + 1;
    // A dot at or before the start of the type belongs to the path, as in "../Panel", or leaves
    // the type name empty.
    if (dot == text.npos || dot <= typeStart)
        listener.Fail("expected Component.Operation, not '" + listener.AsText() + "'");
    parts.path = text.substr(0, typeStart);
    parts.typeName = text.substr(typeStart, dot - typeStart);
    parts.operation = text.substr(dot + 1);
    return parts;
}

/// The constant as a value of the parameter's type, if it can be one.
std::optional<Argument> ConstantFor(const Argument& parameter, const Node& constant) {
    try {
        if (std::holds_alternative<bool>(parameter)) return constant.AsBool();
        if (std::holds_alternative<int>(parameter)) return constant.AsInt();
        if (std::holds_alternative<float>(parameter)) return constant.AsFloat();
        if (std::holds_alternative<std::string>(parameter)) return constant.AsText();
    } catch (const SourceError&) {
        // Another overload may take it.
    }
    // Also reached for a parameter of none of these types, so a constant never binds to an
    // operation that takes no argument.
    return std::nullopt;
}

/// The overloads of one name, the narrowest parameter first.
std::vector<const Operation*> Overloads(const TypeInfo& type, std::string_view name) {
    std::vector<const Operation*> found;
    for (const TypeInfo* level = &type; level; level = level->base)
        for (const Operation& operation : level->operations)
            if (operation.name == name) found.push_back(&operation);
    // The sort is stable and the walk starts at the derived type, so of two overloads with the
    // same parameter type the derived one comes first.
    std::ranges::stable_sort(found, {}, [](const Operation* operation) { return operation->parameter.index(); });
    return found;
}

}  // namespace

const TypeInfo& TreeBuilder::SceneObjectType() {
    // Lives as long as the program, since bound listeners keep pointers to the operations in it.
    static const TypeInfo info = [] {
        TypeInfo described{.name = "SceneObject"};
        Type<SceneObject>(described).Operation("SetActive", &SceneObject::SetActive);
        return described;
    }();
    return info;
}

// The builder keeps pointers into `document`, so the document must stay unchanged until this
// returns. An empty scene gives an empty list.
std::vector<SceneObject*> TreeBuilder::Build(const Node& document, bool isScene) {
    if (!isScene && document.Entries().size() != 1) document.Fail("a template has exactly one top object");
    TreeBuilder builder(isScene);
    try {
        for (const auto& [key, description] : document.Entries()) {
            // The root is recorded before it is filled, so that a failure inside `Fill` still
            // finds it in the cleanup below.
            builder.roots.push_back(&SceneObject::New(std::string(NameOf(key)), nullptr, SceneSet::Get().templates));
            builder.Fill(*builder.roots.back(), description);
        }
        // Links can point forward, so fields wait until every object exists.
        for (const auto& [component, values] : builder.pending) {
            // Relative links and "^" start from the object that owns the component being read.
            builder.current = component->owner;
            component->type->Read(*values, component, builder);
        }
    } catch (...) {
        for (SceneObject* root : builder.roots) DestroyImmediate(root);
        throw;
    }
    return builder.roots;
}

// The order matters: children inherit the layer and look for their parent's rectangle, so both
// must be in place before `AddChildren` runs.
void TreeBuilder::Fill(SceneObject& object, const Node& description) {
    ReadProperties(object, description);
    if (NeedsRect(object, description)) ApplyRect(description, *object.AddComponent<RectTransform>());
    for (const auto& [key, value] : description.Entries()) {
        if (IsComponent(key)) {
            AddComponent(object, NameOf(key), value);
        } else if (!IsChild(key) && !IsProperty(key)) {
            // Failing on unknown keys makes a misspelt property an error at its own place in the
            // source, where it would otherwise be ignored.
            value.Fail("unknown property '" + key + "'");
        }
    }
    AddChildren(object, description);
}

// A key that is absent leaves the field at its present value.
void TreeBuilder::ReadProperties(SceneObject& object, const Node& description) {
    const auto read = [&]<class V>(std::string_view key, V& value) {
        if (const Node* given = description.Find(key)) Codec<V>::Read(*given, value, *this);
    };
    // Set before reading, so a given layer overrides the inherited one: under a parent on layer 5,
    // a child without the key is on 5 too.
    if (object.parent) object.layer = object.parent->layer;
    read("layer", object.layer);
    // The parent's layer passed this same test, so a bad value comes from this description and
    // `At` finds the key to blame.
    if (object.layer < 0 || object.layer > LastLayer) description.At("layer").Fail("layers go from 0 to 31");
    read("active", object.activeSelf);
    read("tag", object.tag);
    read("static", object.isStatic);
    read("position", object.localPosition);
    read("rotation", object.localRotation);
    read("scale", object.localScale);
    if (const Node* files = description.Find(TopOfKey)) topOf[&object] = files;
}

void TreeBuilder::AddComponent(SceneObject& object, std::string_view typeName, const Node& values) {
    const TypeInfo* type = TypeInfo::Find(typeName);
    if (!type || !type->create) values.Fail(fmt::format("unknown component '{}'", typeName));
    // `Fill` adds the rectangle itself, and a second one from a "+RectTransform" key would compete
    // with it.
    if (typeName == "RectTransform") values.Fail("a rectangle is given by the object's own properties");
    Component& component = object.Hold(type->create(), *type);
    if (const Node* enabled = values.Find("enabled")) component.enabled = enabled->AsBool();
    // Only pointers are kept; the fields are read in the second pass of `Build`.
    pending.push_back({&component, &values});
}

void TreeBuilder::AddChildren(SceneObject& object, const Node& description) {
    // Moves wait until all siblings exist, since an index means a place in the full list. They run
    // in document order, so a later move can shift an earlier one.
    std::vector<std::pair<SceneObject*, int>> moves;
    for (const auto& [key, value] : description.Entries()) {
        if (!IsChild(key)) continue;
        SceneObject& child = SceneObject::New(std::string(NameOf(key)), &object, *object.scene);
        Fill(child, value);
        if (const Node* index = value.Find("index")) moves.emplace_back(&child, index->AsInt());
    }
    // Negative indices count from the end: with 4 children, -1 becomes 3, the last place.
    for (const auto& [child, index] : moves) child->SetSiblingIndex(index < 0 ? object.ChildCount() + index : index);
}

// Resolves a "/..." path, given here without its slash. The nearest object at or above `current`
// that is the top of the file where the link was written is the start. Failing that, a template
// starts at its single root, and a scene picks the root by the first name in the path.
SceneObject* TreeBuilder::FromTop(const Node& at, std::string_view path) const {
    const auto isThisFile = [&](const Node& file) { return file.AsText() == at.File(); };
    for (SceneObject* object = current; object; object = object->parent)
        if (const auto files = topOf.find(object);
            files != topOf.end() && std::ranges::any_of(files->second->Items(), isThisFile))
            return object->Find(path).Get();
    if (!isScene) return roots.front()->Find(path).Get();

    const std::string_view first = path.substr(0, path.find('/'));
    for (SceneObject* root : roots)
        if (root->name == first) return root->Find(path.substr(std::min(first.size() + 1, path.size()))).Get();
    return nullptr;
}

// Finds the object or component a path means, and fails at `at` when there is none. The exception
// is "^", which may come back null.
Object* TreeBuilder::Locate(const Node& at, std::string_view path, std::string_view wanted,
                            const std::function<bool(const Object&)>& matches) const {
    if (path == "^") {
        // The search starts at the parent, so "^" never finds something on the object itself.
        for (SceneObject* object = current->parent; object; object = object->parent)
            if (Object* found = FirstMatch(*object, matches)) return found;
        return nullptr;  // a kit piece can be built on its own, with nothing above it
    }
    SceneObject* object = nullptr;
    if (path.starts_with(TemplatePrefix)) {
        // May build that template now, and so run a whole nested `Build`. An unknown name gives
        // null and is reported below.
        object = Templates::Find(std::string(path.substr(TemplatePrefix.size()))).Get();
    } else {
        object = path.starts_with('/') ? FromTop(at, path.substr(1)) : current->Find(path).Get();
    }
    if (!object) at.Fail(fmt::format("'{}' leads nowhere from {}", path, current->Path()));
    Object* found = FirstMatch(*object, matches);
    if (!found) at.Fail(fmt::format("{} has no {}", object->Path(), wanted));
    return found;
}

ObjectId TreeBuilder::Follow(const Node& link, Matcher matches, const std::type_info& wanted) {
    const Object* target = Locate(link, link.AsText(), TypeInfo::Of(wanted).name, matches);
    return target ? target->Id() : ObjectId();
}

// Picks the target first and then the overload. With a constant, the first overload that can read
// it wins; without one, the parameter must have the type of the live value.
BoundListener TreeBuilder::Bind(const Node& listener, const Argument& live) {
    const ListenerText text = ParseListener(listener);
    const TypeInfo* type = text.typeName == SceneObjectType().name ? &SceneObjectType() : TypeInfo::Find(text.typeName);
    if (!type) listener.Fail("unknown component '" + text.typeName + "'");
    // `IsA` lets a listener name a base type. A "^" that finds nothing leaves the target null, yet
    // the operation is still checked, so a misspelt name is reported either way.
    Object* target =
        Locate(listener, text.path, type->name, [type](const Object& object) { return TypeOf(object).IsA(*type); });

    const auto overloads = Overloads(*type, text.operation);
    if (overloads.empty()) listener.Fail(type->name + " has no operation '" + text.operation + "'");
    for (const Operation* operation : overloads) {
        if (text.constant) {
            if (const auto constant = ConstantFor(operation->parameter, *text.constant))
                return {target, operation, *constant};
        } else if (operation->parameter.index() == live.index()) {
            return {target, operation};
        }
    }
    // Falls back to an operation whose parameter is the variant's first alternative, leaving the
    // live value unused. Such an overload sorts to the front, so looking at one is enough.
    if (!text.constant && overloads.front()->parameter.index() == 0) return {target, overloads.front()};
    listener.Fail(type->name + "." + text.operation + " does not take that argument");
}

void TreeBuilder::Check(std::string_view kind, const Node& value) {
    if (!valueCheck) return;
    // A single value is handled as a list of one. Empty texts and nested nodes are passed over.
    for (const Node& item : value.IsList() ? std::span(value.Items()) : std::span(&value, 1))
        if (item.IsScalar() && !item.AsText().empty()) valueCheck(kind, item);
}

void TreeBuilder::MoveInto(SceneObject& root, Scene& scene) { root.MoveTo(nullptr, scene); }

// First pass of a copy: makes the objects and components, and notes which new one stands for which
// old one. Component fields are left to `Copy`. The new root knows its parent, but the parent does
// not list it yet, so a throw here leaves the parent's tree unchanged.
std::unique_ptr<SceneObject> TreeBuilder::CopyShape(const SceneObject& source, SceneObject* parent, Scene& scene,
                                                    LinkMap& map, ComponentPairs& pairs) {
    std::unique_ptr<SceneObject> copy(new SceneObject);
    map.Add(source.Id(), copy->Id());
    copy->parent = parent;
    copy->scene = &scene;
    copy->name = source.name;
    copy->tag = source.tag;
    copy->layer = source.layer;
    copy->isStatic = source.isStatic;
    copy->activeSelf = source.activeSelf;
    copy->localPosition = source.localPosition;
    copy->localRotation = source.localRotation;
    copy->localScale = source.localScale;

    copy->components.reserve(source.components.size());
    for (const auto& original : source.components) {
        const TypeInfo& type = *original->type;
        if (!type.create) throw std::logic_error(original->Where() + " is not registered, so it cannot be copied");
        Component& component = copy->Hold(type.create(), type);
        component.enabled = original->enabled;
        map.Add(original->Id(), component.Id());
        pairs.emplace_back(original.get(), &component);
    }
    if (source.rect) {
        // Relies on the loop above having given the copy its own RectTransform.
        copy->rect->size = source.rect->size;
        copy->rect->refreshedPivot = source.rect->refreshedPivot;
    }

    copy->children.reserve(source.children.size());
    for (const auto& child : source.children)
        copy->children.push_back(CopyShape(*child, copy.get(), scene, map, pairs));
    return copy;
}

SceneObject& TreeBuilder::Copy(const SceneObject& source, SceneObject* parent) {
    // Kept between copies, and empty then: a map as large as the object table is too dear to make each time.
    static LinkMap map;
    static ComponentPairs pairs;
    // Also runs when a copy throws, so the next one starts with nothing left over.
    const ScopeExit empty([] {
        map.Clear();
        pairs.clear();
    });
    auto copy = CopyShape(source, parent, parent ? *parent->scene : *SceneSet::Get().active, map, pairs);
    // Runs once the map is complete, so a link to a later sibling or child is found as readily as
    // one to an earlier one.
    for (const auto& [original, component] : pairs) original->type->Copy(original, component, map);

    // Fetched before the move, which leaves `copy` null.
    auto& siblings = copy->Siblings();
    SceneObject& root = *siblings.emplace_back(std::move(copy));
    if (root.rect) root.rect->Refresh();
    return root;
}

// `source` must not be empty. Without a parent the copy becomes a root of the active scene.
// Activity is updated only when the copy is complete and attached.
Ref<SceneObject> Instantiate(Ref<SceneObject> source, Ref<SceneObject> parent) {
    SceneObject& copy = TreeBuilder::Copy(*source, parent.Get());
    Lifecycle::UpdateActivity(&copy);
    Lifecycle::NotifyChildrenChanged(parent.Get());
    return &copy;
}

Ref<SceneObject> Templates::Find(const std::string& name) {
    if (const auto built = builtTemplates.find(name); built != builtTemplates.end() && built->second)
        return built->second;
    const auto document = std::dynamic_pointer_cast<Document>(AssetSource::Current().Find("template", name));
    if (!document) return {};
    // A name enters `builtTemplates` only after its build, so a cycle gets this far: A links to B,
    // B links to A, and A is still in progress.
    if (std::ranges::count(templatesInProgress, name) > 0)
        document->root.Fail("template '" + name + "' links to itself");

    templatesInProgress.push_back(name);
    // Takes the name off on failure too, so that a later attempt is not mistaken for a cycle.
    const ScopeExit done([] { templatesInProgress.pop_back(); });
    // `Build` rejects a template without exactly one top object, so `front` has something to
    // return.
    const Ref<SceneObject> root = TreeBuilder::Build(document->root, false).front();
    return builtTemplates[name] = root;
}

void Templates::Forget(const std::string& name) {
    if (const auto built = builtTemplates.find(name); built != builtTemplates.end()) {
        // The entry goes at once although the object lasts until the end of the frame, so a `Find`
        // in between does not return the doomed one.
        Destroy(built->second);
        builtTemplates.erase(built);
    }
}

// These objects are not entered in `builtTemplates`, so `Find` and `Forget` know nothing of them.
std::vector<Ref<SceneObject>> Templates::Build(const Node& document, bool isScene) {
    const auto roots = TreeBuilder::Build(document, isScene);
    return {roots.begin(), roots.end()};
}

void Templates::SetValueCheck(ValueCheck check) { valueCheck = std::move(check); }
