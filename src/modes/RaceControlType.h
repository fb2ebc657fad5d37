#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "race/RaceInfo.h"

class CarEntry;
class Image;

/// The switch between driving by hand and leaving it to the AI, on the pages that start a race. The choice is kept
/// for each race type. Of its children "Control" and "Auto" one shows, and lends its colour to the start button.
class RaceControlType : public Component {
public:
    static void Describe(Type<RaceControlType>& type);

    void SetRaceType(Tolvenmark::ERaceType type);
    Tolvenmark::ERaceType GetRaceType() const { return raceType; }
    void SetMode(bool automatic);
    void AutoMode() { SetMode(true); }
    void ControlMode() { SetMode(false); }
    bool IsAutoMode() const;

private:
    void OnCreate() override { InitUI(); }
    void InitUI();

    Ref<Image> startButton;
    std::array<Ref<Image>, 2> typeButton;
    Tolvenmark::ERaceType raceType = Tolvenmark::ERaceType::Normal;
    Ref<CarEntry> carEntry;
};
