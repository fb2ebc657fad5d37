#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class Text;

namespace Tolvenmark {
class VNetRobot;
}

/// The load test's one scene component. It reads "setting.txt" from the working folder, makes the robots once the
/// design tables are loaded, steps up to a thousand of them a frame in rotation, and shows how many have logged in
/// and how long a reply takes on average.
class RobotMgr : public Component {
public:
    /// What "setting.txt" holds besides the three fields it sets.
    struct Settings {
        std::string server;
        uint16_t port = 0;
        float injectionGap = 0;  // seconds a robot
    };

    static constexpr int32_t maxStepsPerFrame = 1000;

    // Filled from the settings file, each as soon as it has been read.
    static inline bool modeInjection = false;
    static inline int32_t idStart = 0;
    static inline int32_t numRobots = 1000;

    static void Describe(Type<RobotMgr>& type);

    /// Reads the six entries in their order; nothing when one is missing, out of order or does not parse, with the
    /// reason logged unless the entry is simply not there.
    static std::optional<Settings> ReadSettings(std::string text);
    /// The seconds over which the robots take their first step.
    static float FirstStepWindow(const Settings& settings);

    ~RobotMgr() override;

    /// The robots being stepped, in the order they were made; a logged-in robot leaves it in injection mode.
    const std::vector<Tolvenmark::VNetRobot*>& Robots() const { return robot; }
    int32_t NextToStep() const { return idWorking; }

private:
    void OnBegin() override;
    void Tick() override;
    void OnDispose() override;

    Routine _wait_injected();
    void _update_ui();
    void _ui_set_info();

    int32_t idWorking = 0;
    std::vector<Tolvenmark::VNetRobot*> robot;
    /// Every robot made, also those that left the rotation, so that all of them are shut down.
    std::vector<std::unique_ptr<Tolvenmark::VNetRobot>> created;
    Ref<Text> dataload, infomation, injected, average;
};
