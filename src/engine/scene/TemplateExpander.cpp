/*
 * Resolves object descriptions: fills in `$name` values and puts the named template in place of
 * each `use`, with the user's entries laid over it. `ExpandTop` substitutes first and merges
 * second, so `Merge` meets only finished values. A `use` found there leads through `ExpandUsed`
 * back to `ExpandTop`, with the user's values as arguments, and so on down through nested
 * templates. Values carry the place they are used at, for the errors that `Fail` reports.
 */
#include <fmt/format.h>

#include "engine/scene/Codec.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TreeFormat.h"

namespace {

using namespace TreeFormat;

// Bounds both nested templates and theme values that name other theme values, so that a cycle ends
// in an error and not in endless recursion.
constexpr int MaxUseDepth = 24;

/// The values that `$name` can mean in one file.
class Scope {
public:
    Scope(const Node& theme, Node parameters, int depth = 0)
        : theme(theme), parameters(std::move(parameters)), depth(depth) {}

    void Substitute(Node& node) const {
        if (node.IsList()) {
            for (Node& item : node.Items()) Substitute(item);
        } else if (node.IsMap()) {
            for (auto& entry : node.Entries()) Substitute(entry.value);
        } else if (node.IsText()) {
            SubstituteText(node);
        }
    }

private:
    void SubstituteText(Node& node) const {
        const std::string text = node.AsText();
        const bool negated = text.starts_with("-$");
        const size_t start = negated ? 2 : 1;
        if ((!negated && !text.starts_with('$')) || !std::isalpha(static_cast<unsigned char>(text[start]))) return;

        const size_t at = text.find('@');
        Node value = Lookup(text.substr(start, at - start), node);
        // Subtracting from 0 turns 12 into -12 but leaves 0 as it is, where a unary minus would
        // make it -0. A null passes through untouched, so that `MergeEntry` can still see it.
        if (negated && !value.IsNull()) value = Node(0 - value.AsDouble()).PlaceAt(node);
        if (at != text.npos && !value.IsNull()) {
            const float alpha = Node(text.substr(at + 1)).PlaceAt(node).AsFloat();
            value = Node("#" + ReadPlain<Color>(value).WithAlpha(alpha).ToHex()).PlaceAt(node);
        }
        node = std::move(value);
    }

    Node Lookup(const std::string& name, const Node& usedAt) const {
        // Parameters hide theme values of the same name. They were substituted before they came
        // here, so they are returned as they are.
        for (const auto& [key, value] : parameters.Entries())
            if (key == name) return value;
        const Node* themed = theme.Find(name);
        if (!themed) usedAt.Fail("'$" + name + "' is neither a parameter nor a theme value");
        if (depth > MaxUseDepth) usedAt.Fail("'$" + name + "' refers to itself");
        Node value = *themed;
        // Without parameters: a theme value may name other theme values, but not a parameter of
        // the file that uses it.
        Scope(theme, {}, depth + 1).Substitute(value);
        return value.PlaceAt(usedAt);
    }

    const Node& theme;
    Node parameters;
    int depth;  ///< How many theme values led here.
};

/// Placing a used template along an axis replaces how it was placed there, but keeps its size.
void DropReplacedPlacement(Node& base, const Node& overrides) {
    if (overrides.Find("fill"))
        for (const AxisKeys& axis : Axes)
            for (const auto key : {axis.low, axis.high, axis.length, axis.centre}) base.Erase(key);
    for (const AxisKeys& axis : Axes) {
        const bool moved = overrides.Find(axis.low) || overrides.Find(axis.high) || overrides.Find(axis.centre);
        const bool noLongerStretched = overrides.Find(axis.length) && base.Find(axis.low) && base.Find(axis.high);
        if (moved || noLongerStretched)
            for (const auto key : {axis.low, axis.high, axis.centre}) base.Erase(key);
    }
}

// Merges maps key by key and replaces everything else whole, lists included: `{a: 1, b: {c: 2, d:
// 3}}` under `{b: {d: 4}}` gives `{a: 1, b: {c: 2, d: 4}}`. A null is stored here, not taken as a
// removal.
void MergeFields(Node& base, const Node& overrides) {
    for (const auto& [key, value] : overrides.Entries()) {
        const Node* inherited = base.Find(key);
        Node merged = value;
        if (inherited && inherited->IsMap() && value.IsMap()) MergeFields(merged = *inherited, value);
        base.Set(key, std::move(merged));
    }
}

class Expansion {
public:
    Expansion(const Node& theme, const TemplateExpander::SourceFinder& findSource)
        : theme(theme), findSource(findSource) {}

    /// Expands a file's top object, given the values that its user has for its parameters.
    Node ExpandTop(Node description, const Node& arguments) {
        Node parameters = description.Find("params") ? description.At("params") : Node::Map();
        description.Erase("params");
        // Defaults see the theme but not each other. Arguments are set only afterwards, since they
        // were already substituted where the template is used and must not be looked up again in
        // this scope.
        Scope(theme, {}).Substitute(parameters);
        for (const auto& [name, value] : arguments.Entries()) parameters.Set(name, value);
        Scope(theme, std::move(parameters)).Substitute(description);
        return Merge(Node::Map(), description);
    }

private:
    /// Lays a description, whose values are substituted already, over an expanded object.
    Node Merge(Node object, const Node& description) {
        Node arguments = Node::Map();
        // The template replaces whatever was inherited under this name; only the description's own
        // entries are laid over it.
        if (const Node* used = description.Find("use")) object = ExpandUsed(*used, description, arguments);
        object.PlaceAt(description);
        DropReplacedPlacement(object, description);

        for (const auto& [key, value] : description.Entries()) {
            // An entry that served as an argument is used up, and does not also become a property
            // or child of the object.
            if (key == "use" || std::ranges::count(arguments.Entries(), key, &Node::Entry::key) > 0) continue;
            if (!IsChild(key) && !IsComponent(key) && !IsProperty(key))
                value.Fail("'" + key + "' is neither a property nor a parameter of a template used here");
            MergeEntry(object, key, value);
        }
        return object;
    }

    void MergeEntry(Node& object, const std::string& key, const Node& value) {
        const Node* inherited = object.Find(key);
        // Null removes a property, or an inherited child or component. For a child or component
        // that was not inherited it goes on below and adds an empty one.
        if (value.IsNull() && (inherited || IsProperty(key))) return object.Erase(key);
        if (IsProperty(key)) {
            object.Set(key, value);
            return;
        }
        // A copy, as `inherited` points into `object`, where `Set` then replaces the entry.
        Node merged = inherited ? *inherited : Node::Map();
        if (IsChild(key)) {
            merged = Merge(std::move(merged), value);
        } else {
            MergeFields(merged.PlaceAt(value), value);
        }
        object.Set(key, std::move(merged));
    }

    Node ExpandUsed(const Node& name, const Node& user, Node& arguments) {
        const Node source = findSource(name.AsText());
        if (source.IsNull()) name.Fail("there is no template '" + name.AsText() + "'");
        if (source.Entries().size() != 1) source.Fail("a template has exactly one top object");
        if (++useDepth > MaxUseDepth) name.Fail("'" + name.AsText() + "' uses itself");

        const Node& top = source.Entries().front().value;
        // Only keys that the template declares under `params` become arguments; the rest stay with
        // `Merge` as overrides.
        if (const Node* parameters = top.Find("params"))
            for (const auto& [key, value] : user.Entries())
                if (std::ranges::count(parameters->Entries(), key, &Node::Entry::key) > 0) arguments.Set(key, value);

        Node object = ExpandTop(top, arguments);
        // The list may already hold files from a template used by this one's top object, so it
        // runs from the innermost outwards: if A's top uses B, it reads B, A.
        Node files = object.Find(TopOfKey) ? object.At(TopOfKey) : Node::List();
        files.Items().emplace_back(std::string(top.File()));
        object.Set(TopOfKey, std::move(files));
        // Templates used side by side do not add up, only nested ones: the 25th level fails.
        --useDepth;
        return object;
    }

    const Node& theme;
    const TemplateExpander::SourceFinder& findSource;
    int useDepth = 0;
};

}  // namespace

TemplateExpander::TemplateExpander(Node theme, SourceFinder findSource)
    : theme(std::move(theme)), findSource(std::move(findSource)) {}

Node TemplateExpander::Expand(const Node& source) const {
    Node document = Node::Map().PlaceAt(source);
    // Parameters of these top objects keep their defaults, as nobody passes arguments. Each object
    // gets its own `Expansion`, so the depth starts at 0 again.
    for (const auto& [key, description] : source.Entries())
        document.Set(key, Expansion(theme, findSource).ExpandTop(description, {}));
    return document;
}

// Leaves `use` and `params` unexpanded. A `$name` that the theme lacks fails here, even if the
// file declares it as a parameter.
Node TemplateExpander::WithThemeValues(Node source) const {
    Scope(theme, {}).Substitute(source);
    return source;
}
