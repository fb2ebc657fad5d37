#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// settings.json: what ties this client to its servers. Set once at start; any thread may read it afterwards.
struct Settings {
    std::string urlBase;
    std::string payloadKey;
    std::string textCipherKey;
    std::string termsUrl;
    std::string privacyUrl;
    std::string customerServiceUrl;
    /// The store's refund policy. The file may leave it out.
    std::string refundUrl = {};
    /// Devices that are let past a closed service. The file may leave it out.
    std::vector<std::string> developerDeviceIds = {};
    /// The gesture that opens the developers' hidden page. The file may leave it out, which leaves the page shut.
    std::string debugGesture = {};

    static Settings& Current();

    /// Throws `SourceError` for a missing or broken file, an unknown or absent name, or a value of the wrong kind.
    static Settings Load(const std::filesystem::path& file);
    /// Readable by its owner only.
    void Save(const std::filesystem::path& file) const;
};
