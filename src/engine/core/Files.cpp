/*
 * Reads whole files and replaces them in one step. A write goes to a draft with a random suffix in
 * the target's own folder, is flushed to the disk and then renamed over the target. A program
 * killed before the rename leaves its draft behind, and the two removal functions find such drafts
 * by the shape of their names.
 */
#include "engine/core/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <system_error>

namespace {

constexpr std::string_view draftSuffix = ".XXXXXX";

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

bool WriteDurably(int descriptor, std::string_view bytes, bool ownerOnly) {
    // Once fdopen succeeds, the File closes the descriptor on every way out.
    const File file(fdopen(descriptor, "wb"));
    // mkstemp creates the draft readable by its owner alone, so the wider mode has to be granted
    // here, before the rename puts the file in place.
    if (!file || fchmod(descriptor, ownerOnly ? 0600 : 0644) != 0) return false;
    // Writing zero bytes makes fwrite return 0, which would pass for a failure, so empty content
    // skips it.
    if (!bytes.empty() && std::fwrite(bytes.data(), bytes.size(), 1, file.get()) != 1) return false;
    // The flush comes first: fdatasync can only store what has already left the stream's buffer.
    return std::fflush(file.get()) == 0 && fdatasync(descriptor) == 0;
}

}  // namespace

std::optional<std::string> Files::Read(const std::filesystem::path& path) {
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    // Straight into a buffer of the file's size: packs of tens of megabytes are read at every start.
    struct stat status{};
    // Files under /proc report a size of 0 and are read by the loop below alone.
    const bool sized = fstat(fileno(file.get()), &status) == 0 && status.st_size > 0;
    std::string bytes(sized ? static_cast<size_t>(status.st_size) : 0, '\0');
    // Cuts the buffer to what was really read, in case the file has shrunk since its size was
    // taken.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    // A file that grows meanwhile, or reports no size, is read on to its end.
    char chunk[1 << 16];
    while (const size_t count = std::fread(chunk, 1, sizeof chunk, file.get())) bytes.append(chunk, count);
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

void Files::WriteAtomically(const std::filesystem::path& path, std::string_view bytes, bool ownerOnly) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::string draft = path.string() + std::string(draftSuffix);
    const int descriptor = mkstemp(draft.data());
    // The order matters: renaming before the bytes are on the disk could leave a damaged file
    // after a power cut.
    if (descriptor >= 0 && WriteDurably(descriptor, bytes, ownerOnly) && std::rename(draft.c_str(), path.c_str()) == 0)
        return;
    // Taken before the draft is removed, as that call may overwrite errno.
    const int reason = errno;
    if (descriptor >= 0) std::remove(draft.c_str());
    throw std::system_error(reason, std::generic_category(), "cannot write " + path.string());
}

void Files::RemoveDrafts(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    RemoveDraftsIn(path.parent_path(), [&](std::string_view written) { return written == name; });
}

void Files::RemoveDraftsIn(const std::filesystem::path& folder,
                           const std::function<bool(std::string_view name)>& isWritten) {
    // mkstemp fills the suffix with letters and digits.
    const auto isDraft = [&](std::string_view other) {
        const size_t suffixSize = draftSuffix.size();
        // For "device-id.a1B2c3" the last seven characters are the suffix, and "device-id" is what
        // isWritten is asked about.
        return other.size() > suffixSize && other[other.size() - suffixSize] == '.' &&
               std::all_of(other.end() - static_cast<std::ptrdiff_t>(suffixSize) + 1, other.end(),
                           [](unsigned char c) { return std::isalnum(c); }) &&
               isWritten(other.substr(0, other.size() - suffixSize));
    };
    std::error_code error;
    // A successful increment clears the error, so a draft that cannot be removed does not end the
    // sweep; a folder that cannot be opened does.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (isDraft(entry->path().filename().string())) std::filesystem::remove(entry->path(), error);
}
