#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"

class RawImage;
class SceneObject;
class Text;

/// The five seats of a PvP room and the seconds left, shown by the lobby and by its mini panel. The widgets are the
/// children "user0" to "user4" and "RemainSec" of the subtree that it is made over.
class UIJoinUser {
public:
    static constexpr int Seats = 5;
    /// Below this many seconds a tenth is shown too.
    static constexpr float TenthsBelow = 10;

    UIJoinUser() = default;
    explicit UIJoinUser(Ref<SceneObject> root);

    int curUser() const { return m_curUser; }
    /// The first that many seats show taken.
    void curUser(int count);
    /// Every frame: "WAIT" while the player is alone, else the seconds.
    void Update(float secondsLeft);
    /// What `Update` shows for that many members and seconds.
    static std::string Format(int members, float secondsLeft);

    Ref<SceneObject> obj;

private:
    int m_curUser = 0;
    std::array<Ref<RawImage>, Seats> imgUsers;
    Ref<Text> RemainSec;
};
