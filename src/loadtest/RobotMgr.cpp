#include "loadtest/RobotMgr.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "account/AccountData.h"
#include "data/Data.h"
#include "data/StrReader.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Reflection.h"
#include "loadtest/VNetRobot.h"

REGISTER_COMPONENT(RobotMgr, Component);

using Tolvenmark::VNetRobot;

namespace {

constexpr const char* settingsFile = "setting.txt";
constexpr int robotFrameRate = 120;
constexpr float fullModeGap = 0.1f;  // seconds a robot
constexpr float redFromSeconds = 0.5f;
constexpr Color fast{0, 1, 0, 1}, slow{1, 0, 0, 1};

/// The value of the next entry; the text then begins after its end marker.
std::optional<std::string> NextEntry(std::string& text, std::string_view marker) {
    std::string value;
    if (!StrReader::Load_Keyword(text, value, marker, ">")) return std::nullopt;
    return value;
}

template <class Number>
std::optional<Number> Parse(const std::string& value, std::string_view entry) {
    Number number{};
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) {
        Log::Error("{} of {} is not a number: \"{}\"", entry, settingsFile, value);
        return std::nullopt;
    }
    return number;
}

std::string Lowered(std::string text) {
    for (char& letter : text) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return text;
}

}  // namespace

void RobotMgr::Describe(Type<RobotMgr>& type) {
    type.Field("dataload", &RobotMgr::dataload)
        .Field("infomation", &RobotMgr::infomation)
        .Field("injected", &RobotMgr::injected)
        .Field("average", &RobotMgr::average);
}

std::optional<RobotMgr::Settings> RobotMgr::ReadSettings(std::string text) {
    Settings settings;
    const auto server = NextEntry(text, "Server<");
    if (!server) return std::nullopt;
    settings.server = *server;
    const auto port = NextEntry(text, "Port<");
    if (!port) return std::nullopt;
    const auto portNumber = Parse<uint16_t>(*port, "Port");
    if (!portNumber) return std::nullopt;
    settings.port = *portNumber;
    const auto mode = NextEntry(text, "Mode<");
    if (!mode) return std::nullopt;
    modeInjection = Lowered(*mode) == "injection";
    const auto start = NextEntry(text, "StartID<");
    const auto startID = start ? Parse<int32_t>(*start, "StartID") : std::nullopt;
    if (!startID) return std::nullopt;
    idStart = *startID;
    const auto count = NextEntry(text, "NumRobot<");
    const auto robots = count ? Parse<int32_t>(*count, "NumRobot") : std::nullopt;
    if (!robots) return std::nullopt;
    numRobots = *robots;
    const auto gap = NextEntry(text, "InjectionGap<");
    const auto seconds = gap ? Parse<float>(*gap, "InjectionGap") : std::nullopt;
    if (!seconds) return std::nullopt;
    settings.injectionGap = *seconds;
    return settings;
}

float RobotMgr::FirstStepWindow(const Settings& settings) {
    return (modeInjection ? settings.injectionGap : fullModeGap) * static_cast<float>(numRobots);
}

RobotMgr::~RobotMgr() = default;

void RobotMgr::OnBegin() {
    Application::SetTargetFrameRate(robotFrameRate);
    Application::SetRunInBackground(true);
    std::ifstream file(settingsFile, std::ios::binary);
    if (!file) return Log::Error("There is no {} in the working folder", settingsFile);
    std::stringstream text;
    text << file.rdbuf();
    const auto settings = ReadSettings(text.str());
    if (!settings) return;
    VNetRobot::InitGlobal(settings->server, settings->port, FirstStepWindow(*settings));
    Start(_wait_injected());
}

Routine RobotMgr::_wait_injected() {
    while (!Data::loadFinish) co_await NextFrame();
    if (dataload) dataload->SetText("DATA LOADING COMPLETE");
    try {
        for (int32_t index = 0; index < numRobots; ++index) {
            robot.push_back(created.emplace_back(std::make_unique<VNetRobot>(idStart + index)).get());
            AccountData::RobotInit(index);
        }
    } catch (const std::exception& error) {
        // Those made before the one that failed stop again, or they would go on loading the server unseen.
        robot.clear();
        for (const auto& made : created) made->Shutdown();
        created.clear();
        Log::Error("No robot runs: {}", error.what());
        co_return;
    }
    _ui_set_info();
}

void RobotMgr::Tick() {
    for (int32_t steps = 0; steps < std::min<int32_t>(maxStepsPerFrame, static_cast<int32_t>(robot.size())); ++steps) {
        VNetRobot* stepped = robot[idWorking];
        stepped->Update();
        if (modeInjection && stepped->completeInjection) robot.erase(robot.begin() + idWorking);
        if (++idWorking >= static_cast<int32_t>(robot.size())) idWorking = 0;
    }
    _update_ui();
}

void RobotMgr::_update_ui() {
    const std::string injectedText = fmt::format("INJECTED {}/{}", VNetRobot::numLogined, numRobots);
    if (injected && injected->GetText() != injectedText) injected->SetText(injectedText);
    const auto milliseconds = static_cast<int64_t>(VNetRobot::accRecvTime * 1000);
    const std::string averageText = fmt::format("AVERAGE TIME {}ms", milliseconds);
    if (!average) return;
    if (average->GetText() != averageText) average->SetText(averageText);
    average->SetColor(Color::Lerp(fast, slow, VNetRobot::accRecvTime / redFromSeconds));
}

void RobotMgr::_ui_set_info() {
    if (infomation) infomation->SetText(fmt::format("ROBOT #{} ~ #{}", idStart, idStart + numRobots - 1));
}

void RobotMgr::OnDispose() {
    for (const auto& made : created) made->Shutdown();
}
