/*
 * Builds a zip archive in memory and returns its bytes. `AddFile` only lends each entry's bytes to
 * libzip, which reads them when the archive closes, so the map must stay unchanged until
 * `zip_close` returns. The fixed entry time and the map's sorted order keep the clock and
 * insertion order out of the result.
 */
#include <zip.h>

#include "engine/assets/Pack.h"

namespace {

constexpr int fastestDeflate = 1;

/// Zip files hold local time, so this is the moment that reads the same in every time zone.
time_t FixedEntryTime() {
    // Years count from 1900 and the month is left at 0, which gives noon on 1 January 2000.
    std::tm noon{.tm_hour = 12, .tm_mday = 1, .tm_year = 100, .tm_isdst = -1};
    return std::mktime(&noon);
}

void AddFile(zip_t* archive, const std::string& name, const std::string& bytes) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A successful add hands the source to the archive, so it is freed here only on failure.
        zip_source_free(source);
        throw PackError(fmt::format("{}: {}", name, zip_strerror(archive)));
    }
    zip_set_file_compression(archive, index, name.starts_with("sound/") ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                             fastestDeflate);
    zip_file_set_mtime(archive, index, FixedEntryTime(), 0);
}

std::string BytesOf(zip_source_t* source) {
    zip_stat_t stat;
    zip_source_stat(source, &stat);
    std::string bytes(stat.size, '\0');
    if (zip_source_open(source) != 0 || zip_source_read(source, bytes.data(), bytes.size()) != std::ssize(bytes))
        throw PackError("cannot read back a new pack");
    zip_source_close(source);
    return bytes;
}

}  // namespace

std::string Pack::Zip(const std::map<std::string, std::string>& entries) {
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr),
                                                           zip_discard);
    if (!archive) throw PackError("cannot start a pack");
    // Without this second reference, closing the archive would free the buffer before `BytesOf`
    // reads it.
    zip_source_keep(memory.get());  // the archive frees it too
    for (const auto& [name, bytes] : entries) AddFile(archive.get(), name, bytes);
    if (zip_close(archive.get()) != 0) throw PackError(zip_strerror(archive.get()));
    // A successful close has already freed the archive; after a failed one the deleter still
    // discards it.
    std::ignore = archive.release();
    return BytesOf(memory.get());
}
