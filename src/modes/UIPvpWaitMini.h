#pragma once

#include "modes/UIJoinUser.h"
#include "ui/UIShowHideAnim.h"

class RectTransform;

/// The small panel that stands in for the PvP lobby while matching goes on. It follows the player through the lobby,
/// can be dragged aside, and opens the lobby again once the room is about to start.
class UIPvpWaitMini : public UIShowHideAnim {
public:
    /// Shown over the pages.
    static constexpr int SortingOrder = 50;
    /// With fewer seconds than this left, the lobby comes back by itself.
    static constexpr float ReturnBelowSeconds = 6;

    static void Describe(::Type<UIPvpWaitMini>& type);

    /// Once only: opens the lobby, and fades this panel away.
    void OnMaximize();
    void UpdateLastPosition();

    static inline Ref<UIPvpWaitMini> single;

private:
    void OnCreate() override;
    void Tick() override;
    void OnDispose() override;

    UIJoinUser uiJoinUser;
    Ref<RectTransform> dragWidget;
    bool onDestroy = false;
};
