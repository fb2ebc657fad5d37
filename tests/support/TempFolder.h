/*
 * Makes a folder with a unique name in the system's temporary directory and owns it until the
 * destructor runs.
 */
#pragma once

#include <cstdlib>
#include <filesystem>

/// A new, empty folder that goes away with all it holds.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the chosen name over the six X in place, so path is taken from the
        // pattern afterwards.
        std::string pattern = std::filesystem::temp_directory_path() / "cinder-vault-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~TempFolder() {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // process in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};
