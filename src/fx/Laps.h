/*
 * Keeps the race's lap total, so callers pass just the current lap.
 */
#pragma once

#include "fx/UIRaceEffector.h"

class Text;

/// The lap counter.
class Laps : public UIRaceEffector {
public:
    static void Describe(Type<Laps>& type);

    void SetLaps(int laps);

private:
    void OnBegin() override;

    Ref<Text> text;
    int maxLaps = 1;
};
