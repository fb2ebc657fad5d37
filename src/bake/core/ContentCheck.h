#pragma once

#include "bake/Bake.h"
#include "bake/core/Catalog.h"

/// Loads everything that names something else, exactly as the game would, so that an unknown component, field, link,
/// operation, asset or text key is found now and not by a player. Also runs the steps' own checks.
References CheckContent(const Catalog& catalog, const BakeOptions& options, BakeFaults& faults);
