/*
 * Compares the wire format's own buffer and compression with plain memcpy and LZ4, all on the same
 * encoded login reply. Measure runs every case and reports its speed in bytes of that reply, so
 * each figure can be read against its reference. The compressors also report the packed size.
 */
#include <benchmark/benchmark.h>
#include <lz4.h>

#include "wire/QuickLZ.h"
#include "wire/WireSamples.h"

namespace Tolvenmark {
namespace {

// Encoded on the first call and kept, so every case works on identical bytes.
const ByteList& LoginReply() {
    static const ByteList bytes = Encoded(FullGarage());
    return bytes;
}

/// Reports the speed of the work in bytes of the login reply.
template <class Work>
void Measure(benchmark::State& state, Work work) {
    for (auto _ : state) {
        // Using the result and clobbering memory keep the compiler from dropping work whose output
        // nobody reads.
        benchmark::DoNotOptimize(work());
        benchmark::ClobberMemory();
    }
    // The plain size counts even when a case reads the packed block, so packing and unpacking
    // speeds share one scale.
    state.SetBytesProcessed(state.iterations() * std::ssize(LoginReply()));
}

void WireByteListPutAndGet(benchmark::State& state) {
    VEventBuff buffer;
    ByteList read;
    Measure(state, [&] {
        buffer.Clear();
        read.clear();
        return buffer.Put(LoginReply()).Get(read).GetSize();
    });
}

void WireByteListReferenceMemcpy(benchmark::State& state) {
    const size_t size = LoginReply().size();
    ByteList written(size), read(size);
    // The inner memcpy returns its target, which the outer one copies on: two copies, as Put and
    // Get make.
    Measure(state,
            [&] { return std::memcpy(read.data(), std::memcpy(written.data(), LoginReply().data(), size), size); });
}

// The block gets LZ4's worst-case size and is not shrunk afterwards, so the returned length is the
// only record of how much of it is used.
int Lz4Compress(std::string& block) {
    block.resize(LZ4_compressBound(LoginReply().size()));
    return LZ4_compress_default(reinterpret_cast<const char*>(LoginReply().data()), block.data(), LoginReply().size(),
                                block.size());
}

void WireCompress(benchmark::State& state) {
    Measure(state, [] { return QuickLZ::Compress(LoginReply()); });
    state.counters["packed"] = QuickLZ::Compress(LoginReply())->size();
}

void WireCompressReferenceLz4(benchmark::State& state) {
    std::string block;
    Measure(state, [&] { return Lz4Compress(block); });
    state.counters["packed"] = Lz4Compress(block);
}

void WireDecompress(benchmark::State& state) {
    const ByteList block = QuickLZ::Compress(LoginReply()).value();
    Measure(state, [&] { return QuickLZ::Decompress(block); });
}

void WireDecompressReferenceLz4(benchmark::State& state) {
    std::string block, plain(LoginReply().size(), '\0');
    const int packed = Lz4Compress(block);
    // Passes the packed length, not block.size(), which is the larger bound.
    Measure(state, [&] { return LZ4_decompress_safe(block.data(), plain.data(), packed, plain.size()); });
}

void WireReadAccount(benchmark::State& state) {
    VEventBuff buffer(LoginReply());
    Measure(state, [&] {
        // Back to the start, so that each round reads the same account without copying the buffer
        // again.
        buffer.ResetReadIdx();
        return buffer.Take<VAccountInfo>().m_nAccountUID;
    });
}

BENCHMARK(WireByteListPutAndGet);
BENCHMARK(WireByteListReferenceMemcpy);
BENCHMARK(WireCompress);
BENCHMARK(WireCompressReferenceLz4);
BENCHMARK(WireDecompress);
BENCHMARK(WireDecompressReferenceLz4);
BENCHMARK(WireReadAccount);

}  // namespace
}  // namespace Tolvenmark
