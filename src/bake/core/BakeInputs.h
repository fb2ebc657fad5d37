#pragma once

#include <memory>

#include "bake/core/Catalog.h"

class TemplateExpander;

constexpr const char* themeFile = "content/ui/theme.yaml";

/// Everything that a job can depend on, and its present state. An input is named by a word and tab-separated
/// arguments, so that the cache can note it and a later bake can ask for it again.
class BakeInputs {
public:
    BakeInputs(std::filesystem::path projectRoot, const Catalog& earlierStages);
    ~BakeInputs();

    static std::string OfFile(const std::string& path) { return "file\t" + path; }
    static std::string OfList(const std::string& folder, const std::string& suffix);
    static std::string OfAsset(const std::string& entryName) { return "asset\t" + entryName; }
    static std::string OfAssetNames(const std::string& kind) { return "names\t" + kind; }
    static std::string OfThemeText(const std::string& reference) { return "theme\t" + reference; }

    /// Each file is read once a bake, so that its hash always belongs to the text that the jobs saw.
    const std::optional<std::string>& File(const std::string& path);
    std::vector<std::string> List(const std::string& folder, const std::string& suffix);
    std::string ThemeText(const std::string& reference);
    const Catalog& Assets() const { return catalog; }

    std::string Hash(const std::string& input);

    struct CodeState {
        std::string hash;
        std::filesystem::file_time_type newest = std::filesystem::file_time_type::min();
    };
    /// Of source files and folders. Throws when one does not exist.
    CodeState Code(const std::vector<std::string>& paths);

private:
    const std::vector<std::string>& FilesBelow(const std::string& folder);
    const std::string& FileHash(const std::string& path);

    std::filesystem::path root;
    const Catalog& catalog;
    std::map<std::string, std::optional<std::string>> files;
    std::map<std::string, std::string> fileHashes;
    std::map<std::string, std::vector<std::string>> folders;
    std::unique_ptr<TemplateExpander> theme;
};
