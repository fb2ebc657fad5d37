/*
 * Lets tests run bake work without the real baker. Reads look in madeUp first and then on disk, so
 * fill madeUp before the work runs and look in emitted after it.
 */
#pragma once

#include <map>

#include "bake/BakeStep.h"
#include "engine/core/Files.h"

/// Runs a step's work in this process, over the project's files and any made up here, and keeps what it emits.
class MemoryBakeJob : public BakeJob {
public:
    explicit MemoryBakeJob(std::string sourceFile) : source(std::move(sourceFile)) {}

    const std::string& Source() const override { return source; }

    std::string ReadFile(const std::string& path) override {
        // The leading :: is needed, since the member function Files would otherwise hide the
        // global name.
        return madeUp.contains(path) ? madeUp.at(path) : ::Files::Read(path).value();
    }

    std::vector<std::string> Files(const std::string& folder, const std::string& suffix) override {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.path().string().ends_with(suffix)) files.push_back(entry.path());
        // The directory iterator promises no order, so sorting makes each run see the same one.
        // Made-up files are not listed.
        std::ranges::sort(files);
        return files;
    }

    std::vector<std::string> AssetNames(const std::string&) override { return {}; }
    std::string ThemeText(const std::string&) override { return "#000"; }
    // Keyed like "texture/Trial"; a second asset of the same kind and name replaces the first.
    void Emit(BakedAsset asset) override { emitted[asset.kind + '/' + asset.name] = std::move(asset.bytes); }
    void Error(std::string_view file, int line, std::string_view message) override {
        throw BakeError(file, line, message);
    }

    std::map<std::string, std::string> madeUp;
    std::map<std::string, std::string> emitted;

private:
    std::string source;
};
