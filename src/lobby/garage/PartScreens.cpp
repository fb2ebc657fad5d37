// What the garage shows of the parts' and the merges' replies.

#include "lobby/garage/ContentCar.h"
#include "lobby/garage/PartUpgradePanel.h"
#include "net/PartRequests.h"
#include "ui/Sounds.h"

namespace Tolvenmark {
namespace {

constexpr float fittingVolume = 1;

// The constant exists only so that its initialiser fills the table at start-up; the comma
// expression then yields true. No function has to be called to connect the replies to the screens.
const bool filled = (partScreens = {
                         .carEffect =
                             [](std::shared_ptr<const VCarInfo> car, std::shared_ptr<const VCarInfo> material,
                                bool isOverlimit, bool success) {
                                 // Replies can arrive when no garage exists, and the effect is
                                 // then dropped.
                                 if (ContentCar::obj)
                                     ContentCar::obj->StartCarEffect(car, material, isOverlimit, success);
                             },
                         .evolved =
                             [](int64_t carUID) {
                                 if (ContentCar::obj) ContentCar::obj->CarEvolutionSelectCar(carUID);
                             },
                         .upgradeEffect =
                             [](bool success) {
                                 // The panel clears this pointer when it is disposed, so a late
                                 // result finds null and shows nothing.
                                 if (PartUpgradePanel::single) PartUpgradePanel::single->UpgradeEffect(success);
                             },
                         .fitted = [](bool equipped) { Sounds::Play(equipped ? "equip" : "dequip", fittingVolume); },
                     },
                     true);

}  // namespace
}  // namespace Tolvenmark
