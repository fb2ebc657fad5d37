/*
 * Builds six equip slots from text, sends them flying with Front and Back, and measures in whole
 * frames when each one first leaves its place. The constructor spawns and initialises the slots,
 * StartTimes steps the scene and notes the starts, and the test holds them against one table of
 * delays, read forwards for the way out and backwards for the way back.
 */
#include "engine/scene/RectTransform.h"
#include "lobby/garage/UIEltPartInfo.h"
#include "ui/PageTest.h"

namespace {

/// The six slots round the garage's car fly out to the front one after another, and back in the opposite order.
class EquipSlots : public PageTest {
protected:
    EquipSlots() {
        std::string slots;
        for (int i = 0; i < 6; ++i)
            slots += fmt::format("Slot{}: {{ width: 96, height: 96, EquipSlot: {{ use: PartEquipSlot }} }}, ", i);
        const auto root = Spawn("Slots: { fill: 0, " + slots + "}", manager->Owner());
        for (int i = 0; i < 6; ++i) {
            const auto slot = root->Find(fmt::format("Slot{}/EquipSlot", i))->GetComponent<UIEltPartEquipSlot>();
            // Slot 0 holds no part, so an empty slot is timed along with five filled ones.
            slot->Init(nullptr, /*holdsPart*/ i > 0, static_cast<uint8_t>(i));
            equip.push_back(slot);
        }
        Step();
    }

    /// When each slot started to move, in seconds after the call.
    std::vector<float> StartTimes(const std::function<void(UIEltPartEquipSlot&)>& fly) {
        std::vector<Vector3> before;
        for (const auto& slot : equip) before.push_back(slot->Owner()->Parent()->GetRect()->AnchoredPosition3D());
        for (const auto& slot : equip) fly(*slot);
        // -1 means not moved yet; a slot that never starts within the 40 frames keeps it and fails
        // the lower bound in the test.
        std::vector<float> started(equip.size(), -1);
        for (int frame = 1; frame <= 40; ++frame) {
            Step();
            for (size_t i = 0; i < equip.size(); ++i)
                if (started[i] < 0 && equip[i]->Owner()->Parent()->GetRect()->AnchoredPosition3D() != before[i])
                    started[i] = static_cast<float>(frame) * FrameSeconds;
        }
        return started;
    }

    std::vector<Ref<UIEltPartEquipSlot>> equip;
};

TEST_F(EquipSlots, FlyOutInTheirOwnTurnsAndBackInTheReverseOnes) {
    constexpr std::array delays{0.f, 0.05f, 0.1f, 0.06f, 0.12f, 0.08f};  // by equip index, the racer chip's first
    const float slack = 2 * FrameSeconds;
    const std::vector<float> out = StartTimes([](UIEltPartEquipSlot& slot) { slot.Front({0, 400, 0}); });
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_GE(out[i], delays[i]) << "out " << i;
        EXPECT_LE(out[i], delays[i] + slack) << "out " << i;
    }
    // Starts from where the flight out left the slots, so it has to follow that run.
    const std::vector<float> back = StartTimes([](UIEltPartEquipSlot& slot) { slot.Back(); });
    for (size_t i = 0; i < back.size(); ++i) {
        // Slot 0 is held to the last delay, 0.08, and slot 5 to the first, 0.
        EXPECT_GE(back[i], delays[5 - i]) << "back " << i;
        EXPECT_LE(back[i], delays[5 - i] + slack) << "back " << i;
    }
}

}  // namespace
