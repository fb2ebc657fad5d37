#pragma once

#include "bake/BakeStep.h"

/// Turns an object tree as people write it (`use:`, parameters, theme values) into a document.
Node ExpandTemplate(BakeJob& job, const Node& source);
