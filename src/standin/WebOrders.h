#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Files.h"

/// What a test wants of the web stand-in, and what the stand-in has sent; see docs/stand-ins.md. Both are files in
/// the profile, so they cross between the two processes, and the orders outlast a restart of the game.
class WebOrders {
public:
    static constexpr std::array<std::string_view, 14> names = {
        "app-version", "app-link", "stop",        "block",       "white-list", "define", "fail",
        "stall",       "garble",   "change-pack", "break-table", "hold",       "drop",   "reset"};

    explicit WebOrders(const std::filesystem::path& profile)
        : ordersFile(profile / "web-orders.txt"), fetchesFile(profile / "web-fetches.txt") {}

    void Give(std::string_view name, std::string_view value = {}) const {
        if (std::ranges::find(names, name) == names.end())
            throw std::invalid_argument("the web stand-in knows no order " + std::string(name));
        if (name == "reset") return Files::WriteAtomically(ordersFile, "");
        Append(ordersFile, std::string(name) + ' ' + std::string(value));
    }

    /// The values of the orders of that name, oldest first.
    std::vector<std::string> All(std::string_view name) const {
        const std::string prefix = std::string(name) + ' ';
        std::vector<std::string> values;
        for (const std::string& line : Lines(ordersFile))
            if (line.starts_with(prefix)) values.push_back(line.substr(prefix.size()));
        return values;
    }

    std::string Latest(std::string_view name, std::string fallback = {}) const {
        const std::vector<std::string> values = All(name);
        return values.empty() ? fallback : values.back();
    }

    /// Whether an order of that name has a value that fits; the oldest such is then forgotten.
    template <class Fits>
    bool Spend(std::string_view name, Fits fits) const {
        const std::string prefix = std::string(name) + ' ';
        std::vector<std::string> lines = Lines(ordersFile);
        const auto spent = std::ranges::find_if(lines, [&](const std::string& line) {
            return line.starts_with(prefix) && fits(std::string_view(line).substr(prefix.size()));
        });
        if (spent == lines.end()) return false;
        lines.erase(spent);
        std::string rest;
        for (const std::string& line : lines) rest += line + '\n';
        Files::WriteAtomically(ordersFile, rest);
        return true;
    }

    std::vector<std::string> FetchedPacks() const { return Lines(fetchesFile); }
    void NoteFetchedPack(const std::string& name) const { Append(fetchesFile, name); }
    void ForgetFetchedPacks() const { std::filesystem::remove(fetchesFile); }
    /// What a kill in the middle of a write of either file left beside it.
    void RemoveDrafts() const {
        Files::RemoveDrafts(ordersFile);
        Files::RemoveDrafts(fetchesFile);
    }

private:
    static void Append(const std::filesystem::path& file, const std::string& line) {
        Files::WriteAtomically(file, Files::Read(file).value_or("") + line + '\n');
    }

    static std::vector<std::string> Lines(const std::filesystem::path& file) {
        std::istringstream text(Files::Read(file).value_or(""));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path ordersFile;
    std::filesystem::path fetchesFile;
};
