#pragma once

#include <string_view>

#include "engine/scene/SceneObject.h"

/// The first active object at a script's path, or an empty reference. Each name may lie any depth below the one before
/// it, `Name#2` is the second of that name there, `=TEXT` is an object that shows that text, and `Name[TEXT]` one of
/// that name that shows it or has an object below that does: `Row*[Road Veteran]/Step`, or `Row*[$[UI_0366 1]]` for
/// the row that shows the text of that key in the game's language.
Ref<SceneObject> FindByPath(std::string_view path);

/// Throws a `StepFailure` when there is none.
Ref<SceneObject> RequireByPath(std::string_view path);

/// A `*` in the pattern stands for any run of characters.
bool MatchesPattern(std::string_view text, std::string_view pattern);
