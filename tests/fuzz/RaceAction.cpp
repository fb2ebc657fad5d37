#include "account/AccountData.h"
#include "track/FuzzRace.h"

/// The input is a run of race actions, each after a byte with its length. One arrives in each frame.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int Peer = -1;  // Also the admin of a room that has none yet.
    constexpr int MaxActions = 24;
    if (!AccountData::single) AccountData::Init();

    FuzzRace scene;
    CarDriving& remote = scene.Add(CarDriving::Identity::FromNet, 110);
    remote.InitNet(Peer, false);
    scene.race->NetReplaceCarDriving(Peer, &remote);
    scene.Go();

    std::span<const uint8_t> rest(data, size);
    for (int action = 0; action < MaxActions && !rest.empty(); ++action) {
        const auto bytes = rest.subspan(1, std::min<size_t>(rest[0], rest.size() - 1));
        scene.race->ReceiveAction(Peer, {bytes.begin(), bytes.end()});
        scene.RunChecked(0.1f);
        rest = rest.subspan(1 + bytes.size());
    }
    scene.RunChecked(1.5f);
    return 0;
}
