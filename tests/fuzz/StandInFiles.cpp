// The files that the stand-ins read at start and as they go, as a damaged disk may hold them: their database, whole or
// with some of its bytes changed, the seed orders and their answers, and the web stand-in's orders. The first byte
// picks the file.
//
// A database that is refused is left as it was, and one that is served answers every request with a result.

#include <unistd.h>

#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/Content.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzFolder.h"
#include "standin/SeedOrders.h"
#include "standin/WebServer.h"
#include "standin/game/GameService.h"
#include "wire/AccountRecords.h"
#include "wire/Packets.h"
#include "wire/VUtil.h"

using namespace Tolvenmark;
using namespace StandIn;
using enum EEventID;

namespace {

namespace fs = std::filesystem;
using Bytes = std::span<const uint8_t>;

using Fuzz::Require;

const fs::path& Folder() { return Fuzz::Folder("stand-in-files"); }

GameReply Ask(Realm& realm, int32_t accountUID, int16_t authCode, VEvent request) {
    return AnswerGameRequest(realm, {std::move(request), accountUID, authCode});
}

/// What a player does first, and what the lobby reads of the shared records.
void Play(Realm& realm, const std::string& guest) {
    const GameReply login = Ask(realm, -1, 0, VEvent::Of(eAccountLogin_REQ, guest, ELoginType::Guest));
    if (!login.event.IsOK()) return;
    const auto account = VEventBuff(login.event.m_vBuff.Bytes(), /*fromPool*/ false).Take<VAccountInfo>();
    for (const EEventID id : {eAlarmInfoUpdate_REQ, eFriendList_REQ, ePostList_REQ, eClanList_REQ, eMissionList_REQ,
                              eAchieveList_REQ, eGPLastGPCheck_REQ, eCarPartTimeList_REQ, eDailyInitInfo_REQ})
        Ask(realm, account.m_nAccountUID, account.m_sAuthCode, VEvent(id));
}

/// A database with a little of everything, as a file, to be damaged.
std::string SoundDatabase() {
    const fs::path file = Folder() / "sound.sqlite";
    {
        Realm realm(file, Content::Folder());
        realm.now = [] { return int64_t{20'000} * 86'400; };
        for (const std::string guest : {"ada", "bob", "cy"}) Play(realm, guest);
    }
    return Files::Read(file).value();
}

/// A damaged file is refused, and left for its owner as it was; a served one answers.
void OpenDatabase(const std::string& bytes) {
    const fs::path file = Folder() / "stand-in.sqlite";
    for (const char* end : {"", "-wal", "-shm"}) fs::remove(file.string() + end);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::optional<Realm> realm;
    try {
        realm.emplace(file, Content::Folder());
    } catch (const DatabaseError&) {
        Require(Files::Read(file) == bytes);
        return;
    }
    realm->now = [] { return int64_t{20'001} * 86'400; };
    for (const std::string guest : {"ada", "bob", "dee"}) Play(*realm, guest);
}

/// The sound database, with each of the input's patches (an int32 offset, an int8 size and the bytes) laid over it.
void OpenDamagedDatabase(Bytes patches) {
    static const std::string sound = SoundDatabase();
    std::string bytes = sound;
    while (patches.size() >= 5) {
        const size_t offset =
            (patches[0] | patches[1] << 8 | patches[2] << 16 | size_t{patches[3]} << 24) % bytes.size();
        const size_t size = std::min<size_t>({patches[4], patches.size() - 5, bytes.size() - offset});
        std::copy_n(patches.begin() + 5, size, bytes.begin() + static_cast<ptrdiff_t>(offset));
        patches = patches.subspan(5 + size);
    }
    OpenDatabase(bytes);
}

/// The orders, and after a zero byte the answers; each account that they name may then log in.
void ReadSeedOrders(Bytes input) {
    static Realm realm(":memory:", Content::Folder());
    const auto zero = std::ranges::find(input, uint8_t{0});
    const std::string orders(input.begin(), zero);
    const std::string answers(zero == input.end() ? zero : zero + 1, input.end());
    const fs::path profile = Folder() / "seeding";
    fs::create_directories(profile);
    Files::WriteAtomically(profile / "seed-orders.txt", orders);
    Files::WriteAtomically(profile / "seed-answers.txt", answers);
    struct Undone {};
    try {
        realm.database.InTransaction([&] {
            realm.profile = profile;
            TendSeeds(realm);
            for (const std::string guest : {"ada", "bob"})
                Ask(realm, -1, 0, VEvent::Of(eAccountLogin_REQ, guest, ELoginType::Guest));
            throw Undone();
        });
    } catch (const Undone&) {
    }
    realm.profile.clear();
    const SeedOrders written(profile);
    Require(written.Answers().size() >= written.Orders().size());
}

/// What the web stand-in publishes by its orders. Orders that stop the process or stall an answer do so by design.
void ServeWebOrders(const std::string& text) {
    static const fs::path profile = Folder() / "web";
    static WebServer server((fs::create_directories(profile), profile), Content::Folder(), Ports{1, 2, 3});
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("hold") && !line.starts_with("stall")) kept += line + '\n';
    Files::WriteAtomically(profile / "web-orders.txt", kept);

    httplib::Client client(server.BaseAddress().substr(0, server.BaseAddress().size() - 1));
    client.set_read_timeout(5);
    const auto version = client.Get("/CinderVault.txt");
    client.Get("/CheckAppState.aspx");
    client.Get("/recommendserver.aspx");
    const WebOrders orders(profile);
    const std::string volume = "/NewPack_" + std::to_string(1 + orders.All("change-pack").size()) + "/";
    client.Get(volume + std::string(Content::checksumList));
    if (!orders.All("break-table").empty()) client.Get(volume + "ui.common.pack");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    VUtil::SetKeys(std::string(VUtil::payloadKeyBytes, '\0'), std::string(VUtil::cipherKeyBytes, '\0'));
    Log::PrintFrom(static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1));  // damage is logged, as it should
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Bytes input(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: OpenDatabase(std::string(input.begin(), input.end())); break;
        case 1: OpenDamagedDatabase(input); break;
        case 2: ReadSeedOrders(input); break;
        default: ServeWebOrders(std::string(input.begin(), input.end()));
    }
    return 0;
}
