/*
 * Reads and replaces files as a whole, so that callers get all of the bytes or a failure.
 */
#include "engine/assets/Files.h"

#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {
constexpr std::string_view unfinishedExtension = ".unfinished";
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    if (error) return {};
    std::string bytes(size, '\0');
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return {};
    return bytes;
}

void ReplaceWholeFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    // The thread's id keeps two writers of one file apart. The draft lies in the same folder, so
    // the rename stays within one file system.
    const fs::path unfinished = fmt::format("{}.{}{}", file.string(), gettid(), unfinishedExtension);
    std::ofstream out(unfinished, std::ios::binary);
    out.write(bytes.data(), std::ssize(bytes));
    // Closing flushes the last bytes, so a full disk shows in the check below, before the old file
    // is replaced.
    out.close();
    if (!out) {
        // Taken before `remove`, which may change `errno`.
        const std::error_code error(errno, std::generic_category());
        fs::remove(unfinished);
        throw fs::filesystem_error("cannot write", file, error);
    }
    fs::rename(unfinished, file);
}

bool IsUnfinishedFile(const fs::path& file) { return file.extension() == unfinishedExtension; }
