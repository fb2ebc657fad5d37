#include "engine/core/Device.h"

#include <spawn.h>
#include <strings.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Trimmed.h"
#include "engine/scene/World.h"

namespace {

constexpr size_t UniqueIdDigits = 32;

int ProcessorMegahertz() {
    if (const auto kilohertz = Files::Read("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"))
        return std::atoi(kilohertz->c_str()) / 1000;
    const std::string info = Files::Read("/proc/cpuinfo").value_or("");
    const size_t colon = info.find(':', info.find("cpu MHz"));
    return colon == info.npos ? 0 : std::atoi(info.c_str() + colon + 1);
}

/// Splits a locale such as "ko_KR.UTF-8".
void ReadLocale(Device& device) {
    std::string locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && locale.empty()) locale = value;
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") locale = "en";

    const size_t separator = locale.find('_');
    device.language = locale.substr(0, separator);
    if (separator != locale.npos) device.country = locale.substr(separator + 1);
}

/// The opener gives up within a few hundredths of a second on a desktop that has no browser, but a browser that it
/// starts itself may keep it waiting for as long as the browser runs: by then the page is taken as shown.
constexpr auto BrowserVerdictTime = std::chrono::seconds(2);
constexpr auto BrowserVerdictPoll = std::chrono::milliseconds(10);

/// Verdicts reached beside the frame loop, which tells them on the main thread.
struct DueVerdicts {
    std::mutex mutex;
    std::vector<std::pair<Device::Verdict, bool>> due;
};

DueVerdicts& Due() {
    static auto& verdicts = *new DueVerdicts;  // the openers' threads may outlive the statics
    return verdicts;
}

void TellLater(Device::Verdict verdict, bool shown) {
    const std::lock_guard lock(Due().mutex);
    Due().due.emplace_back(std::move(verdict), shown);
}

void TellDueVerdicts() {
    std::vector<std::pair<Device::Verdict, bool>> due;
    {
        const std::lock_guard lock(Due().mutex);
        due.swap(Due().due);
    }
    for (auto& [verdict, shown] : due) verdict(shown);
}

constexpr int afterTouches = 110;
const FrameSystem tellVerdicts(FramePhase::Input, afterTouches, TellDueVerdicts);
const OnWorldReset forgetVerdicts([] { Due().due.clear(); });

/// Waits for the opener's own verdict beside the frame loop, which must not stop for it.
void AwaitOpener(pid_t child, Device::Verdict verdict) {
    const auto deadline = std::chrono::steady_clock::now() + BrowserVerdictTime;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            TellLater(std::move(verdict), true);
            waitpid(child, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(BrowserVerdictPoll);
    }
    // An opener whose end nobody can read may well have shown the page.
    TellLater(std::move(verdict), ended != child || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
}

void OpenInBrowser(const std::string& address, Device::Verdict verdict) {
    std::string program = "xdg-open", argument = address;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return verdict(false);
    std::thread(AwaitOpener, child, std::move(verdict)).detach();
}

Device Inspect() {
    utsname system{};
    uname(&system);
    Device device;
    device.model = fmt::format("Desktop {}", system.machine);
    device.operatingSystem = fmt::format("{} {}", system.sysname, system.release);
    device.operatingSystemFamily = system.sysname;
    device.memoryMegabytes = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGE_SIZE) >> 20);
    device.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    device.processorMegahertz = ProcessorMegahertz();
    device.browser = OpenInBrowser;
    ReadLocale(device);
    return device;
}

/// The id is a guest's only credential, so it comes from the system's entropy and not from the seeded stream.
std::string NewUniqueId() {
    std::random_device entropy;
    std::string id;
    while (id.size() < UniqueIdDigits) id += fmt::format("{:08x}", entropy());
    return id;
}

/// What NewUniqueId makes; a line end after it is let pass.
std::optional<std::string> ReadUniqueId(const std::string& stored) {
    const std::string_view id = Trimmed(stored);
    const bool hex = std::ranges::all_of(id, [](unsigned char c) { return std::isxdigit(c); });
    if (id.size() != UniqueIdDigits || !hex) return std::nullopt;
    return std::string(id);
}

bool idSetAside = false;
// A new world is a new run, which has found no damaged id yet.
const OnWorldReset forgetSetAside([] { idSetAside = false; });

// A new id makes a new guest account, so the damaged one is kept for whoever can mend it, beside any kept before.
void SetAside(const std::filesystem::path& file, std::string_view reason) {
    std::string aside = file.string() + ".corrupt";
    std::error_code ignored;
    for (int copy = 2; std::filesystem::exists(aside, ignored); ++copy)
        aside = fmt::format("{}.corrupt.{}", file.string(), copy);
    std::filesystem::rename(file, aside, ignored);
    idSetAside = true;
    Log::Warning("The device id could not be read and was moved to {}: {}", aside, reason);
}

}  // namespace

Device& Device::Current() {
    static Device device = Inspect();
    return device;
}

std::string Device::UniqueId() {
    if (Current().profileFolder.empty()) {
        static const std::string forThisRun = NewUniqueId();
        return forThisRun;
    }
    const auto file = Current().profileFolder / "device-id";
    if (const auto stored = Files::Read(file)) {
        if (auto id = ReadUniqueId(*stored)) return *id;
        SetAside(file, fmt::format("{} bytes that are not {} hexadecimal digits", stored->size(), UniqueIdDigits));
    } else if (std::error_code absent; std::filesystem::exists(file, absent)) {
        SetAside(file, "it cannot be read");
    }
    const std::string id = NewUniqueId();
    Files::WriteAtomically(file, id, /*ownerOnly*/ true);
    return id;
}

bool Device::IdWasSetAside() { return idSetAside; }

bool Device::IsWebAddress(std::string_view address) {
    const auto hasScheme = [address](std::string_view scheme) {
        return address.size() > scheme.size() && strncasecmp(address.data(), scheme.data(), scheme.size()) == 0;
    };
    const bool hasControls = std::ranges::any_of(address, [](unsigned char letter) { return letter < ' '; });
    return !hasControls && (hasScheme("http://") || hasScheme("https://"));
}

void Device::OpenAddress(const std::string& address, Verdict verdict) {
    if (!verdict) verdict = [](bool) {};
    if (IsWebAddress(address)) return Current().browser(address, std::move(verdict));
    Log::Warning("Only http and https addresses are opened");
    verdict(false);
}
