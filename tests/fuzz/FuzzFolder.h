#pragma once
// What the targets that read files share: a folder of the run's own, and a check that stops the run where it fails.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Fuzz {

/// Ends the run, so that the fuzzer keeps the input that led here.
inline void Require(bool holds) {
    if (!holds) std::abort();
}

/// The run's own folder under the system's temporary one, named `prefix` and the process's id, gone when it ends.
inline const std::filesystem::path& Folder(const char* prefix) {
    static const struct Made {
        explicit Made(const char* name)
            : path(std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()))) {
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
        }
        ~Made() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
    } folder(prefix);
    return folder.path;
}

}  // namespace Fuzz
