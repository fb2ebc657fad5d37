#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "wire/TimeStamp.h"

class CarDriving;
class Position;
class Racer;
class RacerList;
class RawImage;
class Text;
class TextFit;

/// A value that moves steadily from one number to another.
class FromToRate {
public:
    /// `validOnRace` runs it on game time.
    void Set(float from, float target, float seconds, bool validOnRace);
    float GetVal() const;
    bool isDone() const { return fr == to; }

private:
    float fr = 0, to = 0, dur = 0;
    TimeStamp timer{true};
};

/// One member's row of the PvP rank board, which owns it.
class UIRacerRank : public Object {
public:
    UIRacerRank(Ref<RacerList> racerList, Ref<SceneObject> row);

    bool enabled() const { return static_cast<bool>(car); }
    /// -1 without a car.
    int hostID() const;

    void SetRacer(const Racer& racer);
    /// Writes the car's place, and sets off for that slot of the board.
    void UpdateRank();
    void Update();
    void Show(float delay);
    void Hide(float delay);

    /// The member's game went to the background, came back, or left for good.
    void Sleep();
    void WakeUp();
    void Disconnected();

    Ref<CarDriving> car;

private:
    void Paint(Color row, Color name);

    Ref<RacerList> _racerList;
    Ref<SceneObject> tr;
    Ref<Position> position;
    Ref<Text> txtRank, sleepCount;
    Ref<TextFit> txtName;
    Ref<RawImage> profile, nation;
    Ref<SceneObject> sleep, disconnect;
    RoutineHandle countDown;
    FromToRate tweenY;
    bool disconnected = false;
};
