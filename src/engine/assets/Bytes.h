/*
 * Turns plain values into a flat byte string and back, with no type tags in between. The reader
 * must therefore ask for the same types in the same order as they were put. Its reads all go
 * through `Take`, which checks the length first.
 */
#pragma once

#include <cstring>
#include <span>

#include "engine/assets/Pack.h"

/// Builds the baked form of an asset out of plain values, in the machine's own little-endian layout.
class ByteWriter {
public:
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void Put(const T& value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
    }

    template <class T>
    void PutList(const std::vector<T>& items) {
        Put(static_cast<uint32_t>(items.size()));
        if (!items.empty()) bytes.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T));
    }

    std::string bytes;
};

/// Reads what a `ByteWriter` wrote. Throws `PackError` rather than pass the end.
class ByteReader {
public:
    // Keeps a view, not a copy: the bytes must outlive the reader and the views that `Take`
    // returns.
    explicit ByteReader(std::string_view bytes) : rest(bytes) {}

    std::string_view Take(uint64_t count) {
        if (count > rest.size()) throw PackError("the data is cut short");
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(count);
        return taken;
    }

    template <class T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    T Get() {
        T value;
        // Copied out, since a value may start at an unaligned address.
        std::memcpy(&value, Take(sizeof(T)).data(), sizeof(T));
        return value;
    }

    template <class T>
        requires std::is_trivially_copyable_v<T>
    void GetList(std::vector<T>& items) {
        // The 64-bit product cannot wrap, and a count beyond the data throws here, before `resize`
        // allocates for it.
        const std::string_view bytes = Take(uint64_t{Get<uint32_t>()} * sizeof(T));
        items.resize(bytes.size() / sizeof(T));
        if (!items.empty()) std::memcpy(static_cast<void*>(items.data()), bytes.data(), bytes.size());
    }

    bool AtEnd() const { return rest.empty(); }

private:
    std::string_view rest;
};
