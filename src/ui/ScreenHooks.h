#pragma once

/// What the kit and the lobby learn of a board or a balloon that another screen owns. The folder that owns each fills
/// it in at file scope; until then it answers no.
struct ScreenHooks {
    /// Whether the chat board is open over the lobby. The social screens own it.
    bool (*chatOpen)() = nullptr;
    /// Whether the office is telling of a content that has just opened. The service screens own it.
    bool (*contentAlarmShowing)() = nullptr;
};

inline ScreenHooks screenHooks;

namespace Screens {

bool ChatOpen();
bool ContentAlarmShowing();

}  // namespace Screens
