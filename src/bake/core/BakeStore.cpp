/*
 * Keeps the results of bakes on disk for later ones: the lists of inputs that each job has used,
 * the assets that make up a result, and the bytes of those assets. A result refers to its bytes by
 * their hash, and identical bytes share one file. Pruning goes by age alone and may take one part
 * without the others, so the readers check what they find.
 */
#include "bake/core/BakeStore.h"

#include <openssl/sha.h>

#include "data/TextTools.h"
#include "engine/core/Files.h"

namespace fs = std::filesystem;

namespace {
constexpr size_t hashBytes = 16;
constexpr std::chrono::days pruneInterval{1};
constexpr std::chrono::days keptFor{14};
}  // namespace

// Cuts a SHA-256 digest to 16 bytes, written as 32 hex digits. EarlierInputs compares file names
// with it, so another length would make it skip the lists already stored.
std::string HashOf(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    std::string text;
    for (size_t index = 0; index < hashBytes; ++index) text += fmt::format("{:02x}", digest[index]);
    return text;
}

std::vector<BakeStore::InputNames> BakeStore::EarlierInputs(const std::string& jobKey) const {
    std::vector<InputNames> lists;
    std::error_code neverRun;
    for (const fs::path& file : fs::directory_iterator(folder / "inputs" / jobKey, neverRun)) {
        const auto text = Files::Read(file);
        // The name is the hash of the content, which exposes a damaged list.
        if (!text || file.filename() != HashOf(*text)) continue;
        const std::vector<std::string_view> inputs = TextTools::SplitEnded(*text, "\n");
        lists.emplace_back(inputs.begin(), inputs.end());
    }
    return lists;
}

void BakeStore::NoteInputs(const std::string& jobKey, const InputNames& inputs) const {
    std::string text;
    for (const std::string& input : inputs) text += input + '\n';
    // Noting the same list again hits the same file, while different lists of one job stand side
    // by side.
    Files::WriteAtomically(folder / "inputs" / jobKey / HashOf(text), text);
}

std::optional<std::vector<StoredAsset>> BakeStore::FindResult(const std::string& resultKey) const {
    const auto text = Files::Read(folder / "results" / resultKey);
    if (!text) return {};
    std::vector<StoredAsset> assets;
    for (const std::string_view line : TextTools::SplitEnded(*text, "\n")) {
        const std::vector<std::string_view> cut = TextTools::Split(line, "\t");
        const std::vector<std::string> fields(cut.begin(), cut.end());
        // One malformed line or missing bytes file voids the whole result, so a caller never gets
        // part of it.
        if (fields.size() != 4 || !fs::exists(BytesFile(fields[3]))) return {};
        assets.push_back({fields[0], fields[1], fields[2], fields[3], BytesFile(fields[3])});
    }
    return assets;
}

void BakeStore::SaveResult(const std::string& resultKey, const std::vector<StoredAsset>& assets) const {
    std::string text;
    // Fields must be free of tabs and line breaks, or FindResult would cut them wrongly.
    for (const StoredAsset& asset : assets)
        text += fmt::format("{}\t{}\t{}\t{}\n", asset.kind, asset.name, asset.list, asset.hash);
    Files::WriteAtomically(folder / "results" / resultKey, text);
}

std::string BakeStore::SaveBytes(std::string_view bytes) const {
    std::string hash = HashOf(bytes);
    Files::WriteAtomically(BytesFile(hash), bytes);
    return hash;
}

void BakeStore::Prune() const {
    const fs::path stamp = folder / "pruned";
    const auto now = fs::file_time_type::clock::now();
    std::error_code error;  // another bake may be pruning too
    if (const auto pruned = fs::last_write_time(stamp, error); !error && now - pruned < pruneInterval) return;
    // Stamped before the work starts, so that a bake beginning meanwhile returns above. With no
    // stamp yet, the time check fails and pruning goes ahead.
    Files::WriteAtomically(stamp, "");
    std::vector<fs::path> old;
    for (fs::recursive_directory_iterator entry(folder, error), end; entry != end; entry.increment(error))
        if (const auto written = entry->last_write_time(error); !error && now - written > keptFor)
            old.push_back(*entry);
    // Backwards, so that contents go before their folder. Removing a folder that still holds newer
    // files fails, and the error is ignored.
    for (auto path = old.rbegin(); path != old.rend(); ++path) fs::remove(*path, error);
}

fs::path BakeStore::BytesFile(const std::string& hash) const { return folder / "bytes" / hash; }
