#include "playtest/ObjectPath.h"

#include <charconv>

#include "engine/scene/World.h"
#include "playtest/Inspection.h"
#include "playtest/Script.h"

namespace {

struct Segment {
    explicit Segment(std::string_view written) : name(written) {
        const size_t mark = written.rfind('#');
        if (mark == std::string_view::npos) return;
        const char* end = written.data() + written.size();
        if (std::from_chars(written.data() + mark + 1, end, ordinal).ptr == end) name = written.substr(0, mark);
    }

    bool Fits(Ref<SceneObject> object) const {
        if (!name.starts_with('=')) return MatchesPattern(object->Name(), name);
        const std::optional<std::string> text = ShownText(object);
        return text && MatchesPattern(*text, name.substr(1));
    }

    std::string_view name;
    int ordinal = 0;  ///< from 1; 0 for any
};

Ref<SceneObject> FindAmong(const std::vector<Ref<SceneObject>>& tops, std::string_view path) {
    const size_t slash = path.find('/');
    const Segment segment(path.substr(0, slash));
    int count = 0;
    for (const Ref<SceneObject> object : ActiveObjects(tops)) {
        if (!segment.Fits(object) || (segment.ordinal != 0 && ++count != segment.ordinal)) continue;
        if (slash == std::string_view::npos) return object;
        if (const Ref<SceneObject> found = FindAmong(object->Children(), path.substr(slash + 1))) return found;
    }
    return {};
}

}  // namespace

Ref<SceneObject> FindByPath(std::string_view path) {
    return FindAmong(World::Roots(), path.substr(path.starts_with('/') ? 1 : 0));
}

Ref<SceneObject> RequireByPath(std::string_view path) {
    const Ref<SceneObject> found = FindByPath(path);
    if (!found) throw StepFailure(fmt::format("no active object is at {}", path));
    return found;
}

bool MatchesPattern(std::string_view text, std::string_view pattern) {
    const size_t star = pattern.find('*');
    if (star == std::string_view::npos) return text == pattern;
    if (!text.starts_with(pattern.substr(0, star))) return false;
    for (size_t end = star; end <= text.size(); ++end)
        if (MatchesPattern(text.substr(end), pattern.substr(star + 1))) return true;
    return false;
}
