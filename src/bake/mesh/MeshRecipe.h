#pragma once

#include "bake/mesh/MeshBuilder.h"
#include "engine/core/Node.h"

/// Adds a part, or a list of parts, as docs/content.md describes them. `library` maps the names that parts may `use`
/// to their recipes. Throws `SourceError`.
void AddMeshRecipe(MeshBuilder& builder, const Node& recipe, const Node& library = {});
