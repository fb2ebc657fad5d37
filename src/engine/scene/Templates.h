#pragma once

#include <functional>
#include <span>

#include "engine/core/Node.h"
#include "engine/scene/Asset.h"
#include "engine/scene/SceneObject.h"

/// An expanded scene or template: a map from the names of its top objects to their descriptions.
class Document : public Asset {
public:
    explicit Document(Node root) : root(std::move(root)) {}
    Node root;
};

/// Templates are object trees outside any scene. They get no hooks, and exist to be handed to `Instantiate`.
namespace Templates {

/// Built on first use and kept. Empty when there is none; throws `SourceError` when it is broken.
Ref<SceneObject> Find(const std::string& name);
/// Destroys, at the end of the frame, what `Find` built under that name, so that the assets only it held can be let go.
/// A later `Find` builds it anew; copies already made stay as they are.
void Forget(const std::string& name);

/// Builds the top objects of an expanded document as templates. The caller destroys them. Throws `SourceError`.
std::vector<Ref<SceneObject>> Build(const Node& document, bool isScene);

/// Gives the name under which a written scene refers to an asset; the bake stores generated assets from here.
using AssetNamer = std::function<std::string(std::string_view kind, const std::shared_ptr<Asset>& asset)>;

/// The document that builds these objects again. Links that leave them are written as empty.
Node Write(std::span<const Ref<SceneObject>> roots, const AssetNamer& nameAsset);

/// While set, is shown each text of a field described with `Checked`, and calls `value.Fail` on a bad one.
using ValueCheck = std::function<void(std::string_view kind, const Node& value)>;
void SetValueCheck(ValueCheck check);

}  // namespace Templates

/// Turns a source as people write it (`use:`, parameters, theme values) into a document.
class TemplateExpander {
public:
    /// Gives the parsed source that `use: name` means, or a null node.
    using SourceFinder = std::function<Node(const std::string& name)>;

    TemplateExpander(Node theme, SourceFinder findSource);

    Node Expand(const Node& source) const;
    /// Only replaces `$name`, for sources that are no object trees.
    Node WithThemeValues(Node source) const;

private:
    Node theme;
    SourceFinder findSource;
};
