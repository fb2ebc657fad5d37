// The game: `./play` builds and starts this program, and hands it its options.

#include <CLI/CLI.hpp>
#include <csignal>
#include <random>

#include "engine/assets/Content.h"
#include "engine/assets/PackFetch.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Device.h"
#include "engine/core/Files.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/platform/Application.h"
#include "engine/platform/ChildProcess.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SharedClock.h"
#include "engine/platform/Window.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "net/VNClient.h"
#include "playtest/Playtest.h"
#include "startup/AssetMgr.h"
#include "wire/VUtil.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* title = "Cinder Vault";
constexpr const char* firstScene = "Introduce";
constexpr const char* launcherScene = "Launcher";
constexpr const char* firstStepOption = "--first-step";
// Under the options of --help: all that a player needs to start and drive.
constexpr const char* controls = R"(Driving, with the mouse or the keys:
  accelerate   hold the left button low on the screen, or hold Up or W
  steer        slide sideways, or Left and Right, or A and D
  boost        slide up, or Space with Up or W held
  back, pause  Escape

./play installs what is missing on Debian 12 and builds before it starts the game, for some minutes the first time;
./check builds and runs every test (./check --help). docs/architecture.md is the way into the code.)";
constexpr const char* scriptClockFile = "script-clock";
constexpr auto standInPatience = 60s;
constexpr int smallestScreenPixels = 64;
constexpr int largestScreenPixels = 4096;

struct Options {
    fs::path profile;
    fs::path connect;
    fs::path script;
    fs::path shots = "shots";
    std::string scene;
    std::optional<uint64_t> seed;
    std::vector<int> screen{Screen::defaultWidth, Screen::defaultHeight};
    std::vector<int> insets{0, 0};
    bool headless = false;
    bool noDraw = false;
    size_t firstStep = 0;
};

struct Ending {
    bool failed = false;
    bool restart = false;
    size_t nextStep = 0;
};

void Declare(CLI::App& app, Options& options) {
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--profile", options.profile, "Folder of the player's files (default: in the XDG data folder)");
    app.add_option("--connect", options.connect, "Use the servers named in that profile's settings.json");
    app.add_option("--script", options.script, "Play that script");
    app.add_option("--scene", options.scene, "Start in that scene, with all packs and no stand-ins");
    app.add_flag("--headless", options.headless, "Open no window and play no sound");
    app.add_flag("--no-draw", options.noDraw, "Paint only the frames that a script takes a shot of");
    app.add_option("--seed", options.seed, "Of the game's random numbers (default: any; 0 in a script)");
    app.add_option("--shots", options.shots, "Folder for a script's pictures (default: shots)");
    app.add_option("--screen", options.screen, "WIDTHxHEIGHT of the screen (default: 720x1280; 720x1600 is 9:20)")
        ->delimiter('x')
        ->expected(2)
        ->check(CLI::Range(smallestScreenPixels, largestScreenPixels));
    app.add_option("--insets", options.insets, "TOP,BOTTOM: pixels outside the safe area, as under a notch")
        ->delimiter(',')
        ->expected(2)
        ->check(CLI::NonNegativeNumber);
    app.add_option(firstStepOption, options.firstStep)->group("");  // how a script carries on after a restart
    app.footer(controls);
}

fs::path DefaultProfile() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data && *data) return fs::path(data) / "cinder-vault";
    if (home && *home) return fs::path(home) / ".local/share/cinder-vault";
    throw std::runtime_error("There is no home folder to keep the profile in. Name a folder with --profile.");
}

fs::path OpenProfile(const Options& options) {
    const fs::path folder = fs::absolute(options.profile.empty() ? DefaultProfile() : options.profile);
    if (fs::create_directories(folder)) fs::permissions(folder, fs::perms::owner_all);
    return folder;
}

fs::path StandInProgram() { return OwnProgram().replace_filename("vault-standin"); }

/// A script steps the game's clock faster than the wall's, and the game's calendar and the stand-ins that it starts go
/// by that clock too, or fuel would come back sooner in the game than in them. A new process on the profile goes on
/// from where it stood, however long the wall's clock took meanwhile: on a loaded machine a race takes longer than
/// its stepped minutes, and no more of the game's time may pass for that.
class ScriptClock {
public:
    explicit ScriptClock(fs::path file)
        : file(std::move(file)), shared(this->file), start(shared.Get().value_or(FirstStart())) {
        shared.Set(start);
        Time::SetUtcNow(start);
    }

    const fs::path file;

private:
    using Clock = std::chrono::system_clock;

    /// A fresh profile's script starts at 03:00 UTC of the wall's day, so that no script's few stepped hours cross
    /// into the next day, whose attendance reward would change what the script counts, whenever it is run.
    static SharedClock::TimePoint FirstStart() {
        const auto day = std::chrono::floor<std::chrono::days>(Clock::now());
        return std::chrono::time_point_cast<SharedClock::TimePoint::duration>(day + std::chrono::hours(3));
    }

    SharedClock shared;
    SharedClock::TimePoint start;
    const FrameSystem keeping{FramePhase::Input, std::numeric_limits<int>::min(), [this] {
                                  const std::chrono::duration<double> stepped(Time::RealExact());
                                  shared.Set(start + std::chrono::duration_cast<Clock::duration>(stepped));
                              }};
};

/// With a clock file, they keep its time.
std::unique_ptr<ChildProcess> StartStandIns(const fs::path& profile, const fs::path& clockFile = {}) {
    std::vector<std::string> arguments{"--profile", profile, "--content", Content::Folder()};
    if (!clockFile.empty()) arguments.insert(arguments.end(), {"--clock", clockFile});
    auto standIns = std::make_unique<ChildProcess>(StandInProgram(), arguments);
    if (!standIns->WaitForLine("ready", standInPatience)) throw std::runtime_error("The stand-ins did not start.");
    return standIns;
}

void LoadSettings(const fs::path& profile) {
    Settings::Current() = Settings::Load(profile / "settings.json");
    Tolvenmark::VUtil::LoadKeys();
}

/// Gives the stand-ins, when the game runs its own.
std::unique_ptr<ChildProcess> FindServers(const Options& options, const fs::path& profile, const fs::path& clockFile) {
    if (!options.connect.empty()) {
        LoadSettings(options.connect);
    } else if (options.scene.empty()) {
        std::unique_ptr<ChildProcess> standIns = StartStandIns(profile, clockFile);
        Tolvenmark::VNClient::serverKeepsSteppedClock = !clockFile.empty();
        LoadSettings(profile);
        return standIns;
    }
    return nullptr;
}

void QuitOnSignals() {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { Application::Quit(); });
}

/// Null when headless.
std::unique_ptr<Window> OpenDisplay(const Options& options) {
    if (options.insets[0] + int64_t{options.insets[1]} >= options.screen[1])
        throw std::runtime_error("The insets leave no safe area.");
    Screen::SetDisplay(options.screen[0], options.screen[1], options.insets[0], options.insets[1]);
    Graphics::SetPainting(!options.noDraw);
    if (options.headless) {
        if (!GpuContext::CreateOffscreen()) throw std::runtime_error("The game needs OpenGL ES 3.0; Mesa provides it.");
        return nullptr;
    }
    auto window = std::make_unique<Window>(title);
    AudioDevice::Open();
    return window;
}

void LoadFirstScene(const Options& options) {
    if (!options.scene.empty())
        MountBakedContent();
    else if (!MountBuiltInContent())
        return;  // the game ends, saying why
    const std::string scene = options.scene.empty() ? firstScene : options.scene;
    if (!Scenes::Exists(scene)) throw std::runtime_error(fmt::format("There is no scene \"{}\".", scene));
    // Only the start-up scenes bring their own texts and load the registry themselves.
    if (scene != firstScene && scene != launcherScene) AssetMgr::LoadLocal();
    Random::Seed(options.seed.value_or(options.script.empty() ? std::random_device()() : 0));
    Scenes::Load(scene);
}

Ending PlayByHand(Window* window) {
    QuitOnSignals();
    MainLoop(window, MainLoop::Clock::Real).Run();
    if (const std::string& failure = Application::FailureMessage(); !failure.empty() && window)
        window->ShowError(title, failure);
    return {.failed = !Application::FailureMessage().empty(), .restart = Application::IsRestarting()};
}

Ending PlayScript(const Options& options, Window* window) {
    Device::Current().browser = [](const std::string& address, const Device::Verdict& verdict) {
        Log::Info("The browser would open {}", address);
        verdict(true);
    };
    MainLoop loop(window, MainLoop::Clock::Stepped);
    Playtest playtest(loop, options.shots);
    playtest.serversProfile = options.connect.empty() ? Device::Current().profileFolder : fs::absolute(options.connect);
    const Playtest::Outcome outcome = playtest.Run(LoadScript(options.script), options.firstStep);
    return {outcome == Playtest::Outcome::Failed, outcome == Playtest::Outcome::Restarted, playtest.NextStep()};
}

/// What a kill in the middle of a write left beside the profile's files. The preferences sweep theirs as they open,
/// and the stand-ins theirs as they start.
void RemoveDrafts(const fs::path& profile) {
    Files::RemoveDrafts(profile / "device-id");
    Files::RemoveDrafts(profile / "data" / "temp.apk");
    PackCache::RemoveDrafts();
}

Ending RunGame(const Options& options, const fs::path& profile) {
    Device::Current().profileFolder = profile;
    RemoveDrafts(profile);
    Preferences::Open(profile / "preferences.json");
    // Stand-ins that another game started keep their own time.
    std::unique_ptr<ScriptClock> clock;
    if (!options.script.empty() && options.connect.empty() && options.scene.empty())
        clock = std::make_unique<ScriptClock>(profile / scriptClockFile);
    const std::unique_ptr<ChildProcess> standIns = FindServers(options, profile, clock ? clock->file : fs::path());
    const std::unique_ptr<Window> window = OpenDisplay(options);
    LoadFirstScene(options);

    const Ending ending = options.script.empty() ? PlayByHand(window.get()) : PlayScript(options, window.get());

    World::SendQuit();
    Preferences::Save();  // the reset forgets them
    World::Reset();
    AudioDevice::Close();
    return ending;
}

int Run(const Options& options, std::vector<std::string> arguments) {
    const fs::path profile = OpenProfile(options);
    const Ending ending = RunGame(options, profile);
    if (!ending.restart) return ending.failed ? EXIT_FAILURE : EXIT_SUCCESS;

    // The game's services live as long as the process, so only a new process starts afresh.
    arguments.insert(arguments.end(), {firstStepOption, std::to_string(ending.nextStep)});
    RunOwnProgramAgain(arguments);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(title, "./play");
    Options options;
    Declare(app, options);
    CLI11_PARSE(app, argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return Run(options, {argv + 1, argv + argc});
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
