/*
 * Queues operators' notices and players' boasts, and shows them as banners that drop in, shimmer,
 * wait and leave. `AddMsg` fills two static queues; `SysMsgMgr::Tick` takes from them only while
 * no banner exists and no scene change is under way. A banner made from the "SysMsg" prefab gets
 * its text through `Set`, which also fixes the board's height, and `DropAndLeave` then moves it by
 * that height and finally destroys its owner. That destruction empties `SysMsg::exist`, which lets
 * the next `Tick` go on.
 */
#include "ui/SysMsgMgr.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/MeshEffects.h"
#include "engine/canvas/Text.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Reflection.h"
#include "ui/Art.h"
#include "ui/Page.h"
#include "ui/SceneHooks.h"
#include "ui/ScreenHooks.h"
#include "ui/Sounds.h"
#include "wire/MathV.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(SysMsg, Component);
REGISTER_COMPONENT(SysMsgMgr, Component);

namespace {

constexpr Color WARNING_BOARD = Color::Rgb(0xf24100);
constexpr Color WARNING_SHADOW = Color::Rgb(0x461400, 128 / 255.f);
constexpr Color WARNING_TEXT = Color::Rgb(0xffe678);

// `PlaceAt` reads these as one timeline: the fall ends at 0.3 s and the recoil at 0.47 s.
constexpr float MOVE_TIME = 0.3f, BOUNCE_TIME = 0.17f, TOTAL_TIME = MOVE_TIME + BOUNCE_TIME;
constexpr float BOUNCE_LENGTH = 16;
constexpr float HiddenMargin = 30;
constexpr float RADIAN_BY_CHAR = 0.15f, RADIAN_SPEED = 8;
constexpr int MaxShimmerLetters = 1000;

constexpr float MinTextHeight = 48, BoardPadding = 22, TallBoard = 86;
constexpr float BoastSeconds = 3, NoticeSeconds = 4, TallNoticeSeconds = 5.5f;

// Wraps each letter in its own colour tag, so the text must be plain: tags already in it would be
// split letter by letter. Brightness follows a sine over the letters, and one wave spans about 42
// of them (2 * pi / 0.15).
std::string Shimmering(std::string_view text, Color low, float phase) {
    std::string marked;
    size_t offset = 0;
    for (int letters = 0; offset < text.size() && letters < MaxShimmerLetters; ++letters, phase += RADIAN_BY_CHAR) {
        const size_t start = offset;
        // `Utf8::Next` moves `offset` past the whole character, so the slice taken below never
        // cuts a multi-byte letter. A space gets no tag, since colour would not show on it.
        const bool isSpace = Utf8::Next(text, offset) == ' ';
        const Color color = Color::LerpUnclamped(low, Color::White, std::sin(phase) * 0.5f + 0.5f);
        // The clamp matters because `low` may lie outside 0 to 1, and a negative channel would not
        // format as two hex digits.
        const auto byte = [](float channel) { return Math::RoundToInt(Math::Clamp01(channel) * 255); };
        marked += isSpace ? " "
                          : fmt::format("<color='#{:02X}{:02X}{:02X}'>{}</color>", byte(color.r), byte(color.g),
                                        byte(color.b), text.substr(start, offset - start));
    }
    return marked;
}

template <class Message>
void ShowOldest(std::deque<Message>& queue) {
    if (queue.empty()) return;
    // The message leaves the queue before the banner is built, so it is shown at most once, even
    // if its `Set` destroys the banner straight away.
    const Message message = std::move(queue.front());
    queue.pop_front();
    Art::InstantiateUI("SysMsg")->GetComponent<SysMsg>()->Set(message);
}

}  // namespace

void SysMsg::Describe(Type<SysMsg>& type) {
    type.Field("brights", &SysMsg::brights).Field("darks", &SysMsg::darks).Field("shadows", &SysMsg::shadows);
    type.Field("rectTransform", &SysMsg::rectTransform).Field("cgAlpha", &SysMsg::cgAlpha).Field("msg", &SysMsg::msg);
    type.Field("icon", &SysMsg::icon)
        .Field("car", &SysMsg::car)
        .Field("carColor", &SysMsg::carColor)
        .Field("etc", &SysMsg::etc);
}

void SysMsg::OnCreate() {
    exist = this;
    Page::InitCanvasScaler(Owner());
}

// Only a notice repaints the banner and plays a sound; a boast keeps the colours of the prefab.
void SysMsg::Set(const VChatMsg& notice) {
    msg->SetColor(WARNING_TEXT);
    for (const Ref<Graphic> part : brights) part->SetColor(WARNING_BOARD);
    for (const Ref<Graphic> part : darks) part->SetColor(WARNING_SHADOW);
    for (const Ref<Shadow> outline : shadows) outline->SetColor(WARNING_SHADOW);
    Sounds::Play("sysmsg", 1);
    SetText(notice.m_strMsg);
    icon->SetActive(true);
}

void SysMsg::Set(const VChatUserNoticeMsg& boast) {
    isBoast = true;
    std::string text = boastHooks.text ? boastHooks.text(boast) : std::string();
    // Without a hook or a text there is nothing to show. Destroying the owner here keeps an empty
    // banner from blocking the queues.
    if (text.empty()) return Destroy(Owner());
    SetText(std::move(text));
    ShowReward(boast);
}

void SysMsg::SetText(std::string text) {
    msgText = std::move(text);
    // The text goes in before the height is read, because `PreferredHeight` depends on it. A text
    // 40 high gives a board of 48 + 22 = 70, one 60 high gives 82.
    msg->SetText(msgText);
    boardSize = std::max(MinTextHeight, Math::Round(msg->PreferredHeight())) + BoardPadding;
    rectTransform->SetHeight(boardSize);
}

void SysMsg::ShowReward(const VChatUserNoticeMsg& boast) {
    if (boastHooks.showReward) boastHooks.showReward(car, carColor, etc, boast);
}

// Maps a time on the timeline to a height above the resting place. A board of 70 starts at 70 + 30
// = 100, out of sight, passes its place to -16 at 0.3 s and settles at 0 by 0.47 s.
void SysMsg::PlaceAt(float seconds) {
    const float y = seconds < MOVE_TIME
                        ? Math::LerpUnclamped(boardSize + HiddenMargin, -BOUNCE_LENGTH,
                                              MathV::RATE_DEC(Math::Clamp01(seconds / MOVE_TIME)))
                        : Math::LerpUnclamped(-BOUNCE_LENGTH, 0,
                                              MathV::RATE_INC(Math::Clamp01((seconds - MOVE_TIME) / BOUNCE_TIME)));
    rectTransform->SetAnchoredPosition({0, y});
}

Routine SysMsg::DropAndLeave() {
    cgAlpha->SetAlpha(1);
    Start(Shimmer());
    for (float elapsed = 0; elapsed < TOTAL_TIME; elapsed += Time::UnscaledDelta()) {
        PlaceAt(elapsed);
        co_await NextFrame();
    }
    // A notice counts as tall when its board exceeds 86, so when its text is more than 64 high.
    co_await RealSeconds(isBoast ? BoastSeconds : boardSize > TallBoard ? TallNoticeSeconds : NoticeSeconds);
    // Running the clock backwards through `PlaceAt` retraces the fall: a dip to -16 first, then up
    // and out.
    for (float elapsed = TOTAL_TIME; elapsed > 0; elapsed -= Time::UnscaledDelta()) {
        PlaceAt(elapsed);
        co_await NextFrame();
    }
    Destroy(Owner());
}

Routine SysMsg::Shimmer() {
    // `low` lies twice as far from white as the text's colour, so the middle of each wave is that
    // colour itself: a channel of 0.9 swings between 0.8 and 1. It is read once, before the tags
    // go in.
    const Color low = Color::LerpUnclamped(Color::White, msg->GetColor(), 2);
    for (float elapsed = 0;;) {
        elapsed += Time::UnscaledDelta();
        // The phase falls with time, so the bright crest travels towards the end of the text. The
        // tags are built from `msgText` each frame, not from the label, which already holds tags.
        msg->SetText(Shimmering(msgText, low, elapsed * -RADIAN_SPEED));
        co_await NextFrame();
    }
}

void SysMsgMgr::Describe(Type<SysMsgMgr>& type) { type.Field("builtinRaceScene", &SysMsgMgr::builtinRaceScene); }

void SysMsgMgr::AddMsg(const VChatMsg& notice) {
    if (!Screens::ChatOpen()) notices.push_back(notice);
}

void SysMsgMgr::AddMsg(const VChatUserNoticeMsg& boast) {
    if (!Screens::ChatOpen()) boasts.push_back(boast);
}

void SysMsgMgr::AddMsg(const RecordList<VChatUserNoticeMsg>& list) {
    // Each entry goes through the single overload and so meets the same test for an open chat
    // board.
    for (const auto& boast : list) AddMsg(*boast);
}

void SysMsgMgr::Tick() {
    if (SysMsg::exist || SceneChange::Changing()) return;
    ShowOldest(notices);
    if (!builtinRaceScene) ShowOldest(boasts);
}
