/*
 * Plays a one-off banner in the race: a coloured board with a message, and for styles other than
 * Notice a title. Show() dresses the parts and starts a routine, which poses them frame by frame
 * through the entrance, holds them for reading, fades the board and destroys the object. An alarm
 * therefore serves for one message. It runs on unscaled time, so slowing the game does not stretch
 * it.
 */
#include "race/MissionAlarm.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "ui/Page.h"
#include "ui/Sounds.h"
#include "wire/MathV.h"

REGISTER_COMPONENT(MissionAlarm, Component);

namespace {

// Indexed by the value of Style, so the order must match the enum and a new style needs an entry
// here.
constexpr Color COLOR_STYLE[] = {Color::Rgb(0x00a0ff), Color::Rgb(0xfff900), Color::Rgb(0xfff900),
                                 Color::Rgb(0xdc0000)};

constexpr float TITLE_ZOOM = 1.5f, BOARD_ZOOM = 1.25f;
constexpr float MIN_LENGTH = 284, MAX_LENGTH = 512;
constexpr float GLOW_TIME = 0.6f;
constexpr float TITLE_REST_TIME = 0.2f, TITLE_FADE_TIME = 0.3f;
constexpr float LENGTH_REST_TIME = 0.15f, LENGTH_CHANGE_TIME = 0.2f;
constexpr float MSG_SHOW_TIME = 0.3f, MSG_READ_TIME = 3, FADE_OUT_TIME = 0.35f;
// The stages of board and message run one after another, 0.65 s together. The glow, done at 0.6 s,
// and the title, done at 0.5 s, fit inside.
constexpr float EntranceSeconds = LENGTH_REST_TIME + LENGTH_CHANGE_TIME + MSG_SHOW_TIME;
constexpr float SoundVolume = 1.2f;

void ZoomIn(SceneObject& object, float from, float rate) {
    const float scale = Math::LerpUnclamped(from, 1, MathV::RATE_INC(rate));
    object.SetLocalScale({scale, scale, 1});
}

}  // namespace

void MissionAlarm::Describe(Type<MissionAlarm>& type) {
    type.Field("rtBoard", &MissionAlarm::rtBoard)
        .Field("cgBoard", &MissionAlarm::cgBoard)
        .Field("msg", &MissionAlarm::msg);
    type.Field("board", &MissionAlarm::board)
        .Field("leftGlow", &MissionAlarm::leftGlow)
        .Field("rightGlow", &MissionAlarm::rightGlow);
    type.Field("titles", &MissionAlarm::titles)
        .Field("titleImages", &MissionAlarm::titleImages)
        .Field("effect", &MissionAlarm::effect);
    type.Field("particleYellow", &MissionAlarm::particleYellow).Field("particleRed", &MissionAlarm::particleRed);
}

void MissionAlarm::OnCreate() {
    exist = true;
    Page::InitCanvasScaler(Owner());
}

void MissionAlarm::Show(Style style, const std::string& message) {
    const Color color = COLOR_STYLE[static_cast<int>(style)];
    msg->SetText(message);
    board->SetColor(color);
    cgBoard->SetAlpha(1);
    for (const Ref<Graphic> glow : {leftGlow, rightGlow}) glow->SetEnabled(true);

    Ref<Graphic> title;
    if (style != Style::Notice) {
        // Notice takes value 0 and has no title, so the title lists start one style later.
        titles.at(static_cast<int>(style) - 1)->SetActive(true);
        title = titleImages.at(static_cast<int>(style) - 1);
    }
    Sounds::Play("completeachieve", SoundVolume);
    SetParticle(style == Style::Notice ? nullptr : style == Style::Failure ? particleRed : particleYellow);
    Start(_Show(title, color));
}

// A particle of the same name is left running instead of being restarted. Null clears whatever is
// there.
void MissionAlarm::SetParticle(Ref<SceneObject> particle) {
    const Ref<SceneObject> present = effect->ChildCount() > 0 ? effect->Child(0) : nullptr;
    if (present && particle && present->Name() == particle->Name()) return;
    Destroy(present);
    if (particle) Instantiate(particle, effect);
}

// Sets the whole look from the time alone, with no state kept between frames. At 0.25 s the
// board's zoom is done, its width is at phase 0.5, the title at about 0.17 and the message still
// transparent.
void MissionAlarm::Pose(float seconds, Ref<Graphic> title, Color color) {
    const auto phase = [seconds](float start, float length) { return Math::Clamp01((seconds - start) / length); };
    const float glow = 1 - MathV::RATE_INC(phase(0, GLOW_TIME));
    for (const Ref<Graphic> side : {leftGlow, rightGlow}) side->SetColor({glow, glow, glow, 1});
    ZoomIn(*rtBoard->Owner(), BOARD_ZOOM, phase(0, LENGTH_REST_TIME));
    rtBoard->SetWidth(
        Math::LerpUnclamped(MIN_LENGTH, MAX_LENGTH, MathV::RATE_DEC(phase(LENGTH_REST_TIME, LENGTH_CHANGE_TIME))));
    msg->SetColor(Color::White.WithAlpha(phase(LENGTH_REST_TIME + LENGTH_CHANGE_TIME, MSG_SHOW_TIME)));
    if (!title) return;
    ZoomIn(*title->Owner(), TITLE_ZOOM, phase(TITLE_REST_TIME, TITLE_FADE_TIME));
    title->SetColor(color.WithAlpha(phase(TITLE_REST_TIME, TITLE_FADE_TIME)));
}

Routine MissionAlarm::_Show(Ref<Graphic> title, Color color) {
    for (float seconds = 0; seconds < EntranceSeconds; seconds += Time::UnscaledDelta()) {
        Pose(seconds, title, color);
        co_await NextFrame();
    }
    // Infinity clamps each phase to 1, so the parts reach their final look however the last frame
    // fell.
    Pose(Math::Infinity, title, color);
    for (const Ref<Graphic> glow : {leftGlow, rightGlow}) glow->SetEnabled(false);
    co_await RealSeconds(MSG_READ_TIME);

    for (float seconds = 0; seconds < FADE_OUT_TIME; seconds += Time::UnscaledDelta()) {
        // Fades the board's group as a whole, so its parts need no fading of their own.
        cgBoard->SetAlpha(1 - seconds / FADE_OUT_TIME);
        co_await NextFrame();
    }
    Destroy(Owner());
}
