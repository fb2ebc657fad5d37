#include "standin/Traffic.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include "wire/VEvent.h"

namespace StandIn::Traffic {
namespace {

/// Each record: who sent it ('q' for a client, 'a' for a server), the sender's number, the code, the event's id and
/// result, the body's size and the body, little-endian.
std::optional<std::filesystem::path> File() {
    static const std::optional<std::filesystem::path> file = []() -> std::optional<std::filesystem::path> {
        const char* folder = std::getenv("VAULT_TRAFFIC");
        if (!folder || !*folder) return std::nullopt;
        std::filesystem::create_directories(folder);
        return std::filesystem::path(folder) / (std::to_string(getpid()) + ".traffic");
    }();
    return file;
}

template <class T>
void Write(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

void Keep(bool fromClient, const Tolvenmark::VEvent& event, int32_t sender, int16_t authCode) {
    const auto file = File();
    if (!file) return;
    static std::mutex writing;
    const std::lock_guard lock(writing);
    std::ofstream out(*file, std::ios::binary | std::ios::app);
    const auto body = event.m_vBuff.Bytes();
    Write(out, fromClient ? 'q' : 'a');
    Write(out, sender);
    Write(out, authCode);
    Write(out, static_cast<int16_t>(event.m_eEventID));
    Write(out, static_cast<int16_t>(event.m_eRetValue));
    Write(out, static_cast<uint32_t>(body.size()));
    out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
}

int32_t NextConnection() {
    static std::atomic<int32_t> last = 0;
    return ++last;
}

}  // namespace StandIn::Traffic
