#pragma once

#include <array>
#include <optional>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "ui/Page.h"

class RawImage;
class Text;

/// The developers' hidden page. Nothing shows the way in: a gesture opens it.
class PageDebugMenu : public Page {
public:
    /// Whether races show the frame rate.

    static void Describe(::Type<PageDebugMenu>& type);
    /// The second line of the platform text.
    static std::string ProcessorText(int megahertz, int processors);

    void ToggleFPS();
    void ToggleBloom();
    void SetQueue();
    void ResetTutorial();
    void Language();

private:
    void OnCreate() override;

    Ref<RawImage> profile;
    Ref<Text> platform;
};

/// Watches the pointer for one press-and-drag gesture, then fires `callback`. The gesture is an access code: it comes
/// from the profile's settings as seven steps and a final test, spaced apart. A step is two letters and two digits:
/// its horizontal and vertical tests (P for pass, R, L, U or D for right, left, upper, down) and the earlier points
/// that they compare with; the final test, "A-B", asks that point B lie more than half the screen's height below A.
class CheckPattern : public Component {
public:
    using CorrectPos = bool (*)(float reference, float current);

    struct PATTERN {
        int idxHORIZON = 0;
        int idxVERTICAL = 0;
        CorrectPos HORIZON = PASS;
        CorrectPos VERTICAL = PASS;
    };

    static constexpr size_t STEPS = 7;

    static bool PASS(float, float) { return true; }
    static bool RIGHT(float c, float p) { return c < p; }
    static bool LEFT(float c, float p) { return c > p; }
    static bool UPPER(float c, float p) { return c < p; }
    static bool DOWN(float c, float p) { return c > p; }

    /// The steps of one gesture and the two points of its final test.
    struct Code {
        std::array<PATTERN, STEPS> pattern{};
        int finalFrom = 0, finalTo = 0;
    };

    /// Follows the pointer along one gesture.
    struct Tracker {
        /// One frame of the pointer; true when the gesture is complete.
        bool Step(bool pressed, bool held, Vector2 point, float screenHeight);

        Code code;
        std::vector<Vector2> approval;
    };

    static void Describe(Type<CheckPattern>& type);
    /// Nothing when the text is no gesture.
    static std::optional<Code> Parse(std::string_view text);

    Event<> callback;

private:
    void OnCreate() override;
    void Tick() override;

    std::optional<Tracker> tracker;  ///< None while no gesture is set.
};
