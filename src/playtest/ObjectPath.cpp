/*
 * Finds the object at a script's path by searching the active scene tree, and matches texts
 * against `*` patterns. The translated path is cut at its first slash outside brackets: the front
 * becomes a `Segment` that is tried on the objects depth first, and the rest is searched for below
 * each one that fits, until one branch holds the whole path. Nothing is kept between calls, so a
 * repeated lookup sees the scene as it then stands.
 */
#include "playtest/ObjectPath.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/World.h"
#include "playtest/Inspection.h"
#include "playtest/Recall.h"
#include "playtest/Script.h"

namespace {

// An object without text fits no pattern, not even `*`.
bool Shows(Ref<SceneObject> object, std::string_view pattern) {
    const std::optional<std::string> text = ShownText(object);
    return text && MatchesPattern(*text, pattern);
}

// Holds views into the path, which must outlive it. `Row*[Ace]#2` gives name `Row*`, below `Ace`
// and ordinal 2; the ordinal comes off first because the bracket test needs `]` at the end.
struct Segment {
    explicit Segment(std::string_view written) : name(written) {
        const size_t mark = written.rfind('#');
        const char* end = written.data() + written.size();
        if (mark != std::string_view::npos && std::from_chars(written.data() + mark + 1, end, ordinal).ptr == end)
            name = written.substr(0, mark);
        if (const size_t open = name.find('['); open != std::string_view::npos && name.ends_with(']')) {
            below = name.substr(open + 1, name.size() - open - 2);
            name = name.substr(0, open);
        }
    }

    bool Fits(Ref<SceneObject> object) const {
        const bool named = name.starts_with('=') ? Shows(object, name.substr(1)) : MatchesPattern(object->Name(), name);
        return named && (!below || std::ranges::any_of(ActiveObjects({object}), [this](Ref<SceneObject> inside) {
                   return Shows(inside, *below);
               }));
    }

    std::string_view name;
    std::optional<std::string_view> below;  ///< a text that it or one below it shows
    int ordinal = 0;                        ///< from 1; 0 for any
};

/// The end of the first name, past any slash within its brackets.
size_t EndOfSegment(std::string_view path) {
    for (size_t at = 0, depth = 0; at < path.size(); ++at) {
        if (path[at] == '[') ++depth;
        // Depth is unsigned, so a stray `]` must not lower it below 0. In `Row[a/b]/Step` the
        // slash at 5 is passed over and 8 is returned.
        if (path[at] == ']' && depth > 0) --depth;
        if (path[at] == '/' && depth == 0) return at;
    }
    return std::string_view::npos;
}

Ref<SceneObject> FindAmong(const std::vector<Ref<SceneObject>>& tops, std::string_view path) {
    const size_t slash = EndOfSegment(path);
    const Segment segment(path.substr(0, slash));
    int count = 0;
    for (const Ref<SceneObject> object : ActiveObjects(tops)) {
        // Only objects that fit are counted, and afresh in each call: `Row/Step#2` is the second
        // Step below one Row, not across rows.
        if (!segment.Fits(object) || (segment.ordinal != 0 && ++count != segment.ordinal)) continue;
        if (slash == std::string_view::npos) return object;
        if (const Ref<SceneObject> found = FindAmong(object->Children(), path.substr(slash + 1))) return found;
    }
    return {};
}

}  // namespace

Ref<SceneObject> FindByPath(std::string_view written) {
    const std::string translated = Translate(written);
    // A view into `translated`, which has to live until the search is done.
    const std::string_view path = translated;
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
    // Tries each run the star could stand for, the empty one included: for `Row12` and `Row*2`,
    // `12` fails against `2`, then `2` matches.
    for (size_t end = star; end <= text.size(); ++end)
        if (MatchesPattern(text.substr(end), pattern.substr(star + 1))) return true;
    return false;
}
