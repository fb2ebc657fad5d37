#include "standin/Servers.h"

#include <random>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "standin/Hold.h"
#include "standin/SeedOrders.h"
#include "standin/Sockets.h"
#include "standin/WebOrders.h"
#include "standin/WebServer.h"
#include "standin/realtime/ChatService.h"
#include "standin/realtime/PvpService.h"
#include "wire/VUtil.h"

namespace StandIn {
namespace {

std::string RandomKey(size_t length) {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    // Both ends are included: 62 characters give indexes 0 to 61.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string key;
    while (key.size() < length) key += alphabet[pick(entropy)];
    return key;
}

Settings SettingsOrNewKeys(const std::filesystem::path& file) {
    // Saved keys are kept from run to run; new ones reach the disk only with the save that ends
    // the constructor.
    if (std::filesystem::exists(file)) return Settings::Load(file);
    return {.payloadKey = RandomKey(Tolvenmark::VUtil::payloadKeyBytes),
            .textCipherKey = RandomKey(Tolvenmark::VUtil::cipherKeyBytes)};
}

/// A zigzag down most of the screen, which no one draws by chance.
constexpr std::string_view defaultDebugGesture = "PP00 RD00 LD11 RD22 LD33 RD44 LD55 0-6";

void PointAt(const WebServer& web, Settings& settings) {
    // A gesture already in the settings stays, while the addresses below are replaced at every
    // start.
    if (settings.debugGesture.empty()) settings.debugGesture = defaultDebugGesture;
    settings.urlBase = web.BaseAddress();
    settings.termsUrl = web.BaseAddress() + "terms.txt";
    settings.privacyUrl = web.BaseAddress() + "privacy.txt";
    settings.customerServiceUrl = web.BaseAddress() + "help.txt";
    settings.refundUrl = web.BaseAddress() + "refund.txt";
}

}  // namespace

Servers::Servers(const std::filesystem::path& profile, const std::filesystem::path& content, PvpTimings timings,
                 Clock clock) {
    const std::filesystem::path settingsFile = profile / "settings.json";
    // What a stand-in, or a script that directs it, killed as it wrote a file left beside it.
    Files::RemoveDrafts(settingsFile);
    WebOrders(profile).RemoveDrafts();
    SeedOrders(profile).RemoveDrafts();
    Settings settings = SettingsOrNewKeys(settingsFile);
    Tolvenmark::VUtil::SetKeys(settings.payloadKey, settings.textCipherKey);

    std::filesystem::create_directories(profile);
    realm = std::make_unique<Realm>(profile / "stand-in.sqlite", content);
    // Set before ServeGame, which looks for seed orders at once, still on this thread.
    realm->profile = profile;
    if (clock) realm->clock = std::move(clock);
    chat = std::make_unique<ChatService>(*realm);
    pvp = std::make_unique<PvpService>(*realm, timings);
    sockets = std::make_unique<Sockets>();
    const WebOrders orders(profile);
    // Holds its own copy of the orders, since the sockets call it after this constructor has
    // returned.
    const auto hold = [orders](std::string_view request) { HoldIfOrdered(orders, request); };
    const auto drop = [orders](std::string_view request) { return DropsAnswer(orders, request); };
    ports = {sockets->ServeGame(*realm, hold, drop), sockets->ServeRealTime(*chat, hold),
             sockets->ServeRealTime(*pvp, hold)};
    sockets->Start();
    web = std::make_unique<WebServer>(profile, content, ports);

    PointAt(*web, settings);
    settings.Save(settingsFile);
}

// Members go in reverse order, so sockets joins its thread before the services and the realm that
// its handlers use are destroyed.
Servers::~Servers() = default;

}  // namespace StandIn
