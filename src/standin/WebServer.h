#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "standin/Loopback.h"
#include "standin/WebOrders.h"

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace StandIn {

/// Publishes the version file, the packs, the application state and the server list, on threads of its own.
/// `WebOrders` make it announce an update or a stop, or misbehave.
class WebServer {
public:
    WebServer(const std::filesystem::path& profile, const std::filesystem::path& content, Ports ports);
    ~WebServer();

    /// Ends in a slash.
    const std::string& BaseAddress() const { return baseAddress; }

private:
    void Answer(const std::string& path, httplib::Response& response);
    std::optional<std::string> Document(const std::string& path) const;
    bool IsOrdered(std::string_view order, std::string_view path) const;

    std::string VersionFile() const;
    std::string AppState() const;
    std::string ServerList() const;
    std::string ChecksumList() const;
    std::optional<std::string> PackBytes(const std::string& name) const;
    bool IsAltered(const std::string& packName) const;
    void BreakTables(std::string& pack) const;

    const std::filesystem::path packFolder;
    const std::filesystem::path builtInPack;
    const Ports ports;
    const WebOrders orders;
    std::mutex fetchesMutex;
    std::unique_ptr<httplib::Server> server;
    std::string baseAddress;
    std::thread listener;
};

}  // namespace StandIn
