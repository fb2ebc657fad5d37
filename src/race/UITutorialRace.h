#pragma once

#include "engine/scene/Component.h"

class CarDriving;

/// Watches a beginner's race and asks for the talks that belong to a place on the track, or to standing still.
/// It may ask many times: the talk player decides what starts. The pedal is dead until the car has crossed the line.
class UITutorialGuideRace : public Component {
public:
    /// The watched car's metres into the lap, to the nearest ten; 0 until the pedal is ready.
    float roundDistance() const;

protected:
    void OnCreate() override;
    bool MayAsk() const;
    bool HasCrossedLine() const;
    /// Each is true when a talk started.
    bool CheckDistance();
    static bool CheckSpeed0();

    Ref<CarDriving> traceCar;

private:
    void FixedTick() override;
    void Tick() override;
    Routine Prepare();

    std::vector<float> checkDists;
    float curDist = 0;
};

/// Guides the player through the tutorial race.
class UITutorialRace : public UITutorialGuideRace {
public:
    /// Empty outside that race.
    static inline Ref<UITutorialRace> single;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Tick() override;
    bool Checkfinish();
    bool CheckStart();
    bool CheckBoost() const;
    bool CheckDrift() const;
};

/// Answers the back key in a story's race.
class UIStoryRace : public Component {
    void OnActivate() override;
    void OnDeactivate() override;
};
