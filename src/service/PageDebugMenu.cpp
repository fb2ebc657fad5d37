/*
 * Offers developer actions on one page and contains the pointer gesture that raises an event.
 * ToggleBloom deletes the stored preferences and SetQueue shows and logs the device ID, whatever
 * their names suggest. CheckPattern parses its code once in OnCreate; without a valid code there
 * is no tracker, and Tick does nothing. Otherwise Tick feeds each frame's pointer to the tracker,
 * which collects points until the final test.
 */
#include "service/PageDebugMenu.h"

#include "account/AccountDataProfile.h"
#include "account/AccountDataStory.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltBase.h"
#include "race/PageRace.h"
#include "race/RaceScreenHooks.h"
#include "service/PageLanguageList.h"
#include "ui/PageMgr.h"
#include "ui/SystemMsg.h"

REGISTER_COMPONENT(PageDebugMenu, Page);
REGISTER_COMPONENT(CheckPattern, Component);

namespace {

// Letters are matched in upper case only. The null for an unknown letter makes Parse refuse the
// whole code.
CheckPattern::CorrectPos TestOf(char letter) {
    switch (letter) {
        case 'P': return CheckPattern::PASS;
        case 'R': return CheckPattern::RIGHT;
        case 'L': return CheckPattern::LEFT;
        case 'U': return CheckPattern::UPPER;
        case 'D': return CheckPattern::DOWN;
        default: return nullptr;
    }
}

}  // namespace

// The page

void PageDebugMenu::Describe(::Type<PageDebugMenu>& type) {
    type.Field("profile", &PageDebugMenu::profile)
        .Field("platform", &PageDebugMenu::platform)
        .Operation("ToggleFPS", &PageDebugMenu::ToggleFPS)
        .Operation("ToggleBloom", &PageDebugMenu::ToggleBloom)
        .Operation("SetQueue", &PageDebugMenu::SetQueue)
        .Operation("ResetTutorial", &PageDebugMenu::ResetTutorial)
        .Operation("Language", &PageDebugMenu::Language);
}

// 2400 and 8 give "2400Mhz X 8"; a speed below 1 counts as unknown, so 0 and 8 give "Unknown CPU X
// 8".
std::string PageDebugMenu::ProcessorText(int megahertz, int processors) {
    const std::string speed = megahertz < 1 ? "Unknown CPU" : fmt::format("{}Mhz", megahertz);
    return fmt::format("{} X {}", speed, processors);
}

void PageDebugMenu::OnCreate() {
    Page::OnCreate();
    const Device& device = Device::Current();
    platform->SetText("GOOGLE PLAY\n" + ProcessorText(device.processorMegahertz, device.processorCount));
    UIEltBase::SetProfile(profile, AccountData::ProfileURL());
}

void PageDebugMenu::ToggleFPS() {
    // The cast is null outside a race, and the frame-rate object may be missing too; in both cases
    // the flag must stay as it was.
    const auto race = Page::Mgr() ? Page::Mgr().As<PageRace>() : nullptr;
    if (!race || !race->fps) return SystemMsg::Add("Can use in Race scene");
    RaceScreenHooks::showFPS = !RaceScreenHooks::showFPS;
    race->fps->SetActive(RaceScreenHooks::showFPS);
    SystemMsg::Add(fmt::format("{} FPS", RaceScreenHooks::showFPS ? "Show" : "Hide"));
}

void PageDebugMenu::ToggleBloom() {
    Preferences::DeleteAll();
    SystemMsg::Add("Every stored preference is deleted.");
}

void PageDebugMenu::SetQueue() {
    const std::string line = "Device ID " + Device::UniqueId();
    Log::Info("{}", line);
    SystemMsg::Add(line);
}

void PageDebugMenu::ResetTutorial() {
    AccountData::Tutorial::Reset();
    SystemMsg::Add("Reset Tutorial");
}

void PageDebugMenu::Language() {
    ClosePage();
    PageMgr::Add<PageLanguageList>();
}

// The gesture

void CheckPattern::Describe(Type<CheckPattern>& type) { type.Field("callback", &CheckPattern::callback); }

std::optional<CheckPattern::Code> CheckPattern::Parse(std::string_view code) {
    Code parsed;
    const auto digit = [](char letter) { return letter >= '0' && letter <= '9' ? letter - '0' : -1; };
    size_t at = 0;
    for (size_t step = 0; step < STEPS; ++step, ++at) {
        // Each step takes four characters and a space, so seven steps fill 35 and a valid code is
        // exactly 38 long. The size is tested before any character is read.
        if (at + 4 > code.size() || (at + 4 < code.size() && code[at + 4] != ' ')) return std::nullopt;
        PATTERN& each = parsed.pattern[step];
        each.HORIZON = TestOf(code[at]);
        each.VERTICAL = TestOf(code[at + 1]);
        each.idxHORIZON = digit(code[at + 2]);
        each.idxVERTICAL = digit(code[at + 3]);
        // A step may compare only with points already taken: step 3 may name 0 to 2. Step 0 may
        // name any digit, because the press itself supplies point 0 and the tests of step 0 are
        // not run.
        const auto earlier = [&](int index) { return index >= 0 && (step == 0 || index < static_cast<int>(step)); };
        if (!each.HORIZON || !each.VERTICAL || !earlier(each.idxHORIZON) || !earlier(each.idxVERTICAL))
            return std::nullopt;
        at += 4;
    }
    // The size test comes first and keeps the reads after it within the text.
    if (at + 3 != code.size() || code[at + 1] != '-') return std::nullopt;
    parsed.finalFrom = digit(code[at]);
    parsed.finalTo = digit(code[at + 2]);
    if (parsed.finalFrom < 0 || parsed.finalTo < 0 || parsed.finalFrom >= static_cast<int>(STEPS) ||
        parsed.finalTo >= static_cast<int>(STEPS))
        return std::nullopt;
    return parsed;
}

void CheckPattern::OnCreate() {
    const std::string& code = Settings::Current().debugGesture;
    if (code.empty()) return;
    const auto parsed = Parse(code);
    if (!parsed) return Log::Error("The setting debugGesture is no gesture: {}", code);
    tracker = Tracker{*parsed, {}};
}

void CheckPattern::Tick() {
    if (tracker && tracker->Step(Input::PointerPressed(), Input::PointerHeld(), Input::PointerPosition(),
                                 static_cast<float>(Screen::Height())))
        callback.Raise();
}

bool CheckPattern::Tracker::Step(bool pressed, bool held, Vector2 point, float screenHeight) {
    // A press starts over with its own position as point 0, dropping any points from an earlier
    // try.
    if (pressed) {
        approval = {point};
        return false;
    }
    // Letting go does not clear the points, but only a new press can come before further holding,
    // and that replaces them.
    if (approval.empty() || !held) return false;
    if (approval.size() >= STEPS) {
        // Runs on the first held frame after the seventh point. On a screen 1000 high, a drop from
        // y 800 to 250 is 550 and passes, while exactly 500 fails. The points are cleared either
        // way, so one press raises the event at most once.
        const bool reached = approval[code.finalFrom].y - approval[code.finalTo].y > screenHeight / 2;
        approval.clear();
        if (reached) Log::Info("Received Pattern Event!");
        return reached;
    }
    // The number of points taken is also the index of the next step. A point that fails is
    // ignored, not punished, so the pointer may wander until it meets both tests.
    const PATTERN& step = code.pattern[approval.size()];
    if (step.HORIZON(approval[step.idxHORIZON].x, point.x) && step.VERTICAL(approval[step.idxVERTICAL].y, point.y))
        approval.push_back(point);
    return false;
}
