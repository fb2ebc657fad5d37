#pragma once

#include <cstdint>

enum class GpuKind : uint8_t { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Program };

/// Owns one GL object, made on first use. It counts as absent once the context it was made in is gone.
class GpuHandle {
public:
    explicit GpuHandle(GpuKind kind) : kind(kind) {}
    GpuHandle(GpuHandle&& other) noexcept : kind(other.kind) { Swap(other); }
    GpuHandle& operator=(GpuHandle&& other) noexcept {
        Swap(other);
        return *this;
    }
    ~GpuHandle() { Release(); }

    bool Exists() const;
    /// Makes the object unless it exists, and tells whether it did.
    bool Ensure();
    void Release();
    void Swap(GpuHandle& other) noexcept;
    unsigned Id() const { return id; }
    /// The GL objects of that kind that handles have made and not yet released.
    static int LiveCount(GpuKind kind);

private:
    GpuKind kind;
    unsigned id = 0;
    unsigned context = 0;
};
