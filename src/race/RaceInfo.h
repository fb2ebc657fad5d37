#pragma once

#include <memory>
#include <vector>

class Racer;
struct RaceResultInfo {
    float point = 0;
    float pointBest = 0;
};

/// What a race is made of.
class RaceInfo {
public:
    std::shared_ptr<Racer> myRacer() const;

    std::vector<float> bestLapTime;
};
