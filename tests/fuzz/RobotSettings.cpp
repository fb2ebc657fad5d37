// The load robots' settings file. Any text gives the six settings or nothing, with the reason in the log.
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "loadtest/RobotMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::PrintFrom(LogLevel::Error);
    const auto settings = RobotMgr::ReadSettings(std::string(reinterpret_cast<const char*>(data), size));
    if (settings) RobotMgr::FirstStepWindow(*settings);
    return 0;
}
