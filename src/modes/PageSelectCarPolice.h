#pragma once

#include "engine/core/Log.h"
#include "ui/Page.h"

namespace Tolvenmark {
struct VDictAffinityMissionInfo;
}

/// The choice of car for a chase.
class PageSelectCarPolice : public Page {
public:
    void SetStoryRace(const Tolvenmark::VDictAffinityMissionInfo&) { Unbuilt("PageSelectCarPolice::SetStoryRace"); }
};
