/*
 * Reads the files, folder listings, theme values and catalog entries that jobs depend on, and
 * turns the name of such an input back into a hash of its present state. File texts, their hashes
 * and folder listings are kept from first use, so a later question in the same bake gets the same
 * answer even if the disk has changed.
 */
#include "bake/core/BakeInputs.h"

#include <fmt/format.h>

#include "data/TextTools.h"
#include "engine/core/Files.h"
#include "engine/scene/Templates.h"

namespace fs = std::filesystem;

namespace {

// Real hashes have 32 hex digits, so a missing input can't pass for an existing one, not even for
// an empty file.
const std::string absent = "-";

std::string HashOfNames(const std::vector<std::string>& names) {
    return HashOf(fmt::format("{}", fmt::join(names, "\n")));
}

}  // namespace

BakeInputs::BakeInputs(fs::path projectRoot, const Catalog& earlierStages)
    : root(std::move(projectRoot)), catalog(earlierStages) {}

// Defined here because deleting the expander needs its complete type, which the header only
// declares.
BakeInputs::~BakeInputs() = default;

std::string BakeInputs::OfList(const std::string& folder, const std::string& suffix) {
    return fmt::format("list\t{}\t{}", folder, suffix);
}

const std::optional<std::string>& BakeInputs::File(const std::string& path) {
    const auto [file, isNew] = files.try_emplace(path);
    if (isNew) file->second = Files::Read(root / path);
    return file->second;
}

std::vector<std::string> BakeInputs::List(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> matches;
    for (const std::string& path : FilesBelow(folder))
        if (path.ends_with(suffix)) matches.push_back(path);
    return matches;
}

std::string BakeInputs::ThemeText(const std::string& reference) {
    if (!theme) {
        // A missing theme file counts as an empty one. Parsing stays outside the try, so an error
        // in the theme itself reaches the caller.
        const Node values = Node::ParseYaml(File(themeFile).value_or("{}"), themeFile);
        theme = std::make_unique<TemplateExpander>(values, nullptr);
    }
    try {
        return theme->WithThemeValues(reference).AsText();
    } catch (const SourceError&) {
        return "";  // the job that asked knows the file and line to blame
    }
}

std::string BakeInputs::Hash(const std::string& input) {
    const std::vector<std::string_view> cut = TextTools::SplitEnded(input, "\t");
    std::vector<std::string> words(cut.begin(), cut.end());
    // Most kinds of input have a single argument; padding keeps the indexing below in range.
    words.resize(3);
    if (words[0] == "file") return FileHash(words[1]);
    if (words[0] == "list") return HashOfNames(List(words[1], words[2]));
    if (words[0] == "names") return HashOfNames(catalog.Names(words[1]));
    if (words[0] == "theme") return HashOf(ThemeText(words[1]));
    const CatalogEntry* asset = catalog.Find(words[1]);
    return asset ? asset->hash : absent;
}

BakeInputs::CodeState BakeInputs::Code(const std::vector<std::string>& paths) {
    CodeState state;
    for (const std::string& path : paths) {
        for (const std::string& file : fs::is_directory(root / path) ? FilesBelow(path) : std::vector{path}) {
            state.hash += FileHash(file);
            state.newest = std::max(state.newest, fs::last_write_time(root / file));
        }
    }
    // The order of `paths` counts, since the file hashes are joined in that order.
    state.hash = HashOf(state.hash);
    return state;
}

const std::vector<std::string>& BakeInputs::FilesBelow(const std::string& folder) {
    const auto [listed, isNew] = folders.try_emplace(folder);
    // A folder that doesn't exist gets an empty list, which is kept like any other.
    if (!isNew || !fs::is_directory(root / folder)) return listed->second;
    // Counts the separator after the root as well, so the paths come out relative, in the form
    // that File takes.
    const size_t rootLength = (root / "").string().size();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder))
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.'))
            listed->second.push_back(entry.path().string().substr(rootLength));
    // Directories are walked in no specified order; unsorted, the same files could give a
    // different hash.
    std::ranges::sort(listed->second);
    return listed->second;
}

const std::string& BakeInputs::FileHash(const std::string& path) {
    const auto [hash, isNew] = fileHashes.try_emplace(path);
    if (isNew) hash->second = File(path) ? HashOf(*File(path)) : absent;
    return hash->second;
}
