/*
 * Answers web requests from an HTTP server on a free loopback port. Answer runs on the library's
 * worker threads: Document picks or builds the bytes for a path, and orders that name the path
 * then make the answer fail, garble or stall. Orders are read from the profile's file whenever
 * they are consulted, so another process can change what is served without a restart. Orders that
 * alter a pack work on the bytes in memory, not on disk, and the checksum list applies the same
 * ones, so that it describes what is sent.
 */
#include "standin/WebServer.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Content.h"
#include "engine/assets/Pack.h"
#include "standin/Hold.h"

namespace StandIn {
namespace {

using namespace std::chrono_literals;

constexpr const char* publishedVersion = "1000000";  // 1.00.0000
constexpr int firstPackVolume = 1;
constexpr const char* anyBytes = "application/octet-stream";
constexpr const char* plainText = "text/plain; charset=utf-8";
constexpr int notFound = 404;
constexpr int serverError = 500;
constexpr auto stallCheckInterval = 20ms;
/// Where broken copies of the built-in tables travel; it is fetched at every start-up.
constexpr const char* brokenTablesPack = "ui.common.pack";

const std::map<std::string, std::string> fixedPages = {
    {"terms.txt", "Terms of service\n\nThese servers run on your own machine, for your own play.\n"},
    {"privacy.txt", "Privacy\n\nYour account is kept in your profile folder. Nothing leaves this machine.\n"},
    {"help.txt", "Customer service\n\nThese servers run on your own machine, so there is no one to write to.\n"},
    {"refund.txt", "Refunds\n\nNothing here costs money: the store of these servers only pretends to sell.\n"},
    {"store.txt", "Store\n\nThe newest version is the one built from the newest sources.\n"},
    {"CinderVault.apk", "This file stands in for an application package.\n"},
};

/// Lengthens a zip file's closing comment, which changes its checksum and none of its entries.
void AppendZipComment(std::string& zip, size_t length) {
    // The last two bytes of a zip without a comment hold the comment's length, low byte first, so
    // the pack must not have one yet. A length of 3 writes 3 and 0, then adds three stars; it has
    // to fit 16 bits.
    zip[zip.size() - 2] = static_cast<char>(length);
    zip[zip.size() - 1] = static_cast<char>(length >> 8);
    zip.append(length, '*');
}

/// Sends the first half, then keeps the connection open and silent.
void Stall(std::string bytes, httplib::Response& response) {
    // Taken before the lambda's capture moves the bytes away. The full size is announced, so a
    // client that has got 5 of 10 bytes goes on waiting for the rest.
    const size_t size = bytes.size();
    auto provide = [bytes = std::move(bytes)](size_t sent, size_t, httplib::DataSink& sink) {
        if (sent < bytes.size() / 2) return sink.write(bytes.data() + sent, bytes.size() / 2 - sent);
        // Returning after a short sleep, with nothing written, hands control back to the library,
        // which can then notice a closed connection or a stop.
        std::this_thread::sleep_for(stallCheckInterval);
        return sink.is_writable();
    };
    response.set_content_provider(size, anyBytes, std::move(provide));
}

/// Digits become letters, which spoils a number in a text as surely as the checksum of a pack.
void Garble(std::string& bytes) {
    // The length stays as it was, so a garbled pack still has its listed size. Garbling comes
    // after the checksums are worked out, so the list keeps the sound pack's checksum.
    std::ranges::replace_if(bytes, [](char byte) { return byte >= '0' && byte <= '9'; }, 'x');
}

/// Cuts the first row of a table after its first cell, which leaves it shorter than the header.
std::string Broken(std::string table) {
    // This is the newline that ends the header. A first row of "1, tab, 2" keeps just the 1; when
    // no tab follows the header, a row with one cell is added instead.
    const size_t rowStart = table.find('\n');
    const size_t cellEnd = table.find('\t', rowStart);
    if (cellEnd == std::string::npos) return table + "\nbroken\n";
    table.erase(cellEnd, table.find('\n', cellEnd) - cellEnd);
    return table;
}

}  // namespace

WebServer::WebServer(const std::filesystem::path& profile, const std::filesystem::path& content, Ports ports)
    : packFolder(content / Content::packFolder),
      builtInPack(content / Content::builtInPack),
      ports(ports),
      orders(profile),
      server(std::make_unique<httplib::Server>()) {
    orders.ForgetFetchedPacks();
    server->set_keep_alive_max_count(1);  // an idle connection would hold a thread, and the shutdown
    server->set_tcp_nodelay(true);
    server->Get("/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request.matches[1], response);
    });
    // Binding comes before the thread starts, so the base address is complete before a request can
    // need it, and a failure leaves no thread to join.
    const int port = server->bind_to_any_port(loopback);
    if (port < 0) throw std::runtime_error("The web stand-in found no free port.");
    baseAddress = fmt::format("http://{}:{}/", loopback, port);
    listener = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::yield();  // until then it would not hear a stop
}

WebServer::~WebServer() {
    // The stop has to come first: it ends the listening loop, without which the join would wait
    // forever.
    server->stop();
    listener.join();
}

void WebServer::Answer(const std::string& path, httplib::Response& response) {
    HoldIfOrdered(orders, path);
    std::optional<std::string> bytes = Document(path);
    // An unknown path gives 404 even if a failure is ordered for it. Leaving here also keeps a
    // failed pack out of the list of fetched ones.
    if (!bytes || IsOrdered("fail", path)) {
        response.status = bytes ? serverError : notFound;
        return;
    }
    const bool isPack = path.ends_with(Pack::extension);
    if (isPack) {
        // Noting a pack reads the whole file and writes it back with one more line, so two
        // requests at once could lose a line without the lock. Garbled and stalled packs are noted
        // too.
        const std::scoped_lock lock(fetchesMutex);
        orders.NoteFetchedPack(std::filesystem::path(path).filename());
    }
    if (IsOrdered("garble", path)) Garble(*bytes);
    if (IsOrdered("stall", path)) return Stall(std::move(*bytes), response);
    response.set_content(*bytes, isPack ? anyBytes : plainText);
}

std::optional<std::string> WebServer::Document(const std::string& path) const {
    if (path == "CinderVault.txt") return VersionFile();
    if (path == "CheckAppState.aspx") return AppState();
    if (path == "recommendserver.aspx") return ServerList();
    if (const auto page = fixedPages.find(path); page != fixedPages.end()) return page->second;

    // No separator can be part of the name, so nothing outside the pack folder is reachable.
    static const std::regex inPackFolder(R"((?:New)?Pack_\d+/([^/\x00]+))");
    std::smatch match;
    if (!std::regex_match(path, match, inPackFolder)) return std::nullopt;
    // The volume number in the path is not compared with the announced one: Pack_1 and NewPack_7
    // lead to the same files.
    return match.str(1) == Content::checksumList ? ChecksumList() : PackBytes(match.str(1));
}

bool WebServer::IsOrdered(std::string_view order, std::string_view path) const {
    // An order's value is matched against the end of the path, so a bare pack name fits whatever
    // its volume folder. An order given without a value fits every path.
    return std::ranges::any_of(orders.All(order), [&](const std::string& end) { return path.ends_with(end); });
}

std::string WebServer::VersionFile() const {
    // Repeated orders for one pack count too: two change orders announce volume 3.
    const std::string volume = std::to_string(firstPackVolume + orders.All("change-pack").size());
    const std::pair<std::string_view, std::string> tags[] = {
        {"AppVer", orders.Latest("app-version", publishedVersion)},
        {"Link_playstore", baseAddress + orders.Latest("app-link", "store.txt")},
        {"PackVolume", volume},
        {"PackVolume_QA", volume},
        {"PackPath", baseAddress},
        {"ServerOff", orders.Latest("stop")},
        {"ServerListURL", baseAddress},
        {"ServerListURL_QA", baseAddress},
        {"Define", orders.Latest("define")},
    };
    std::string text;
    for (const auto& [name, value] : tags) text += fmt::format("{}<{}>\n", name, value);
    return text;
}

std::string WebServer::AppState() const {
    // The newest notice is also the switch: an empty one given later lifts the block. For the
    // white list, one order is enough, whatever its value.
    const std::string notice = orders.Latest("block");
    const bool whiteListed = !orders.All("white-list").empty();
    return nlohmann::json{{"strMsg", notice}, {"bIsBlockApp", !notice.empty()}, {"bIsWhite", whiteListed}}.dump();
}

std::string WebServer::ServerList() const {
    using Json = nlohmann::json;
    const Json gameServer = {{"DBIdx", databaseIndex}, {"IP", loopback}, {"Port", ports.game}, {"Name", "Local"}};
    const Json database = {{"DBIdx", databaseIndex},
                           {"ChatIP", loopback},
                           {"ChatPort", ports.chat},
                           {"PVPIP", loopback},
                           {"PVPPort", ports.pvp}};
    return Json{{"ReturnCode", 0},
                {"ReturnMsg", ""},
                {"MaxServer", databaseIndex},
                {"RecommendServer", databaseIndex},
                {"RecentConnectServer", 0},
                {"GameServerList", Json::array({gameServer})},
                {"DBList", Json::array({database})}}
        .dump();
}

std::string WebServer::ChecksumList() const {
    std::istringstream baked(Files::Read(packFolder / Content::checksumList).value_or(""));
    std::string list;
    for (std::string line; std::getline(baked, line);) {
        const std::string name = line.substr(0, line.find(','));
        // Altered packs get a new checksum and size, or the list would contradict what PackBytes
        // sends: a pack of 1,000 bytes with two change orders is listed with 1,002. If the pack
        // can't be read, its baked line stays.
        if (const auto bytes = IsAltered(name) ? PackBytes(name) : std::nullopt)
            line = fmt::format("{},{},{}", name, Pack::Checksum(*bytes), bytes->size());
        list += line + '\n';
    }
    return list;
}

std::optional<std::string> WebServer::PackBytes(const std::string& name) const {
    if (!name.ends_with(Pack::extension)) return std::nullopt;
    std::optional<std::string> bytes = Files::Read(packFolder / name);
    // Here the order must give the exact file name. The count becomes the comment's length, so a
    // further change order gives different bytes again.
    const size_t changes = std::ranges::count(orders.All("change-pack"), name);
    if (bytes && bytes->size() > 2 && changes > 0) AppendZipComment(*bytes, changes);
    if (bytes && name == brokenTablesPack && !orders.All("break-table").empty()) BreakTables(*bytes);
    return bytes;
}

bool WebServer::IsAltered(const std::string& packName) const {
    // These conditions must cover the alterations that PackBytes makes; one left out here would
    // leave a stale checksum in the list.
    return std::ranges::count(orders.All("change-pack"), packName) > 0 ||
           (packName == brokenTablesPack && !orders.All("break-table").empty());
}

/// A pack's entries outrank the built-in ones, so a broken copy in it is what the game reads.
void WebServer::BreakTables(std::string& pack) const {
    // The pack is rebuilt separately for the checksum list and for the download, so Pack::Zip must
    // give the same bytes for the same entries.
    const std::shared_ptr<Pack> original = Pack::FromBytes(brokenTablesPack, pack);
    const std::shared_ptr<Pack> builtIn = Pack::Open(builtInPack);
    std::map<std::string, std::string> entries;
    for (const std::string& entry : original->Entries()) entries[entry] = original->Read(entry);
    for (const std::string& table : orders.All("break-table")) {
        const std::string entry = Pack::EntryName("text", table);
        // The copy to break comes from the built-in pack and replaces an entry of that name
        // already in this one. Naming a table twice breaks it just once.
        entries[entry] = Broken(builtIn->Read(entry));
    }
    pack = Pack::Zip(entries);
}

}  // namespace StandIn
