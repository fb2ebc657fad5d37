#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// 32 hexadecimal digits of SHA-256.
std::string HashOf(std::string_view bytes);

/// An asset whose bytes lie in a store.
struct StoredAsset {
    std::string kind;
    std::string name;
    std::string list;
    std::string hash;
    std::filesystem::path file;
};

/// What jobs have made, in a folder that several bakes may use at once: files are named by hashes and never change.
/// A job's inputs are only known once it has run, so a look-up first asks which inputs it had on earlier runs, and
/// then for the result under the hash of their present contents.
class BakeStore {
public:
    using InputNames = std::vector<std::string>;

    explicit BakeStore(std::filesystem::path storeFolder) : folder(std::move(storeFolder)) {}

    std::vector<InputNames> EarlierInputs(const std::string& jobKey) const;
    void NoteInputs(const std::string& jobKey, const InputNames& inputs) const;

    std::optional<std::vector<StoredAsset>> FindResult(const std::string& resultKey) const;
    void SaveResult(const std::string& resultKey, const std::vector<StoredAsset>& assets) const;

    /// Answers the hash.
    std::string SaveBytes(std::string_view bytes) const;

    /// Once a day, removes what is more than two weeks old. Whatever is still needed is then made again.
    void Prune() const;

private:
    std::filesystem::path BytesFile(const std::string& hash) const;

    std::filesystem::path folder;
};
