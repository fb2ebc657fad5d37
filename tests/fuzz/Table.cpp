// The first line of the input names a design table and the rest is its text. It loads, or fails with a TableError.

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictReward.h"
#include "data/DictTrack.h"

using namespace Tolvenmark;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    try {
        Data::LoadNow([input](const std::string& name) {
            return input.starts_with(name + "\n") ? input.substr(name.size() + 1) : "";
        });
    } catch (const TableError&) {
        return 0;
    }
    Data::GetFinalCarStatList(0.5f);
    Data::Car().GetRandomCarID(/*isTraffic*/ false, Data::Track().GetTrackRatio(1, ETrackDifficulty::Rain), 4);
    Data::Reward().GetAttendRewardList(/*isFirst*/ true);
    return 0;
}
