#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Files.h"
#include "wire/Digest.h"
#include "wire/Forward.h"

/// What a test wants a player's account to hold, given to the game stand-in: `gold 500000`, `car 4 E 10`. See
/// docs/stand-ins.md. Orders and answers are files in the profile of the stand-ins, so they cross between processes,
/// and an order names its account by the digest of its login, so that clients on one set of stand-ins seed apart.
class SeedOrders {
public:
    /// The stand-in's answer to an order that it takes.
    static constexpr std::string_view taken = "taken";
    static constexpr std::string_view refusedPrefix = "refused: ";

    explicit SeedOrders(const std::filesystem::path& serversProfile)
        : ordersFile(serversProfile / "seed-orders.txt"), answersFile(serversProfile / "seed-answers.txt") {}

    /// How an order names the account of the login of that type and id.
    static std::string Account(Tolvenmark::ELoginType type, std::string_view loginID) {
        return std::to_string(static_cast<int>(type)) + ':' + Tolvenmark::HexDigest(loginID);
    }

    /// The order's number, by which its answer is found. One write, so that two clients that seed at once both count.
    size_t Give(const std::string& account, const std::string& order) const {
        if (order.find('\n') != std::string::npos) throw std::invalid_argument("a seed order is one line");
        const std::string line = account + ' ' + order + '\n';
        std::filesystem::create_directories(ordersFile.parent_path());
        const int file = ::open(ordersFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (file < 0) throw std::system_error(errno, std::generic_category(), ordersFile.string());
        const bool written = ::write(file, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        ::close(file);
        if (!written) throw std::system_error(errno, std::generic_category(), ordersFile.string());
        return Orders().size();
    }

    /// Waits for the stand-in's answer, and throws std::invalid_argument with its reason when it refuses.
    void Await(size_t order, std::chrono::milliseconds patience = std::chrono::seconds(10)) const {
        const auto giveUpAt = std::chrono::steady_clock::now() + patience;
        std::optional<std::string> answer;
        while (!(answer = Answer(order)) && std::chrono::steady_clock::now() < giveUpAt)
            std::this_thread::sleep_for(pollInterval);
        Check(order, answer);
    }

    /// Throws std::invalid_argument for a refusal, and std::runtime_error while there is no answer.
    static void Check(size_t order, const std::optional<std::string>& answer) {
        if (!answer) throw std::runtime_error("the stand-ins did not answer seed order " + std::to_string(order));
        if (answer->starts_with(refusedPrefix)) throw std::invalid_argument(answer->substr(refusedPrefix.size()));
    }

    /// The answer to the order of that number, counted from 1, once there is one.
    std::optional<std::string> Answer(size_t order) const {
        const std::vector<std::string> answers = Answers();
        if (order == 0 || order > answers.size()) return std::nullopt;
        return answers[order - 1];
    }

    /// Whole lines only: one that is still being written is not there yet.
    std::vector<std::string> Orders() const { return Lines(ordersFile); }
    std::vector<std::string> Answers() const { return Lines(answersFile); }

    /// For the stand-in, which alone answers.
    void Answer(const std::vector<std::string>& answers) const {
        std::string text;
        for (const std::string& answer : answers) text += answer + '\n';
        Files::WriteAtomically(answersFile, text, /*ownerOnly*/ true);
    }

    /// What a stand-in killed as it answered left beside the answers. The orders are only ever appended to.
    void RemoveDrafts() const { Files::RemoveDrafts(answersFile); }

private:
    static constexpr std::chrono::milliseconds pollInterval{20};

    static std::vector<std::string> Lines(const std::filesystem::path& file) {
        const std::string text = Files::Read(file).value_or("");
        std::istringstream stream(text.substr(0, text.rfind('\n') + 1));
        std::vector<std::string> lines;
        for (std::string line; std::getline(stream, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path ordersFile;
    std::filesystem::path answersFile;
};
