// The web, game, chat and PvP servers of one profile, on this machine only. The game starts this program itself.

#include <CLI/CLI.hpp>
#include <csignal>

#include "engine/assets/Content.h"
#include "engine/platform/SharedClock.h"
#include "standin/Servers.h"

namespace {

/// Threads inherit the mask, so these signals then reach only the one that waits for them.
sigset_t HoldBackEndSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

/// The time that the game keeps in that file, or the wall clock's until it keeps one.
StandIn::Servers::Clock KeptIn(const std::filesystem::path& file) {
    return [clock = std::make_shared<SharedClock>(file)] {
        return clock->Get().value_or(std::chrono::system_clock::now());
    };
}

void Serve(const std::filesystem::path& profile, const std::filesystem::path& content,
           const std::filesystem::path& clockFile) {
    const sigset_t endSignals = HoldBackEndSignals();
    const StandIn::Servers servers(profile, content, {}, clockFile.empty() ? nullptr : KeptIn(clockFile));
    fmt::print("ready\n");
    std::fflush(stdout);
    int received = 0;
    sigwait(&endSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Cinder Vault's stand-in servers");
    std::filesystem::path profile, content = Content::Folder(), clock;
    app.add_option("--profile", profile, "Folder for settings.json and the accounts")->required();
    app.add_option("--content", content, "The bake's output")->check(CLI::ExistingDirectory);
    app.add_option("--clock", clock, "Go by the time that a scripted game keeps in that file");
    CLI11_PARSE(app, argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        Serve(profile, content, clock);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
