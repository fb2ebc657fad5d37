#pragma once

#include <map>

#include "engine/scene/SceneObject.h"

/// Templates by their names in lower case.
class Presets {
public:
    /// Logs an error for a name that comes twice.
    void Fill(const std::vector<Ref<SceneObject>>& templates);
    /// Empty when there is none.
    Ref<SceneObject> Find(std::string_view lowerCaseName) const;

private:
    std::map<std::string, Ref<SceneObject>, std::less<>> byName;
};
