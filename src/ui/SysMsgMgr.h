#pragma once

#include <deque>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "wire/ChatRecords.h"

class CanvasGroup;
class Graphic;
class RawImage;
class Shadow;
class Text;

/// What a boast takes from the account and from the lists' icons, which fill these in.
struct BoastHooks {
    std::string (*text)(const Tolvenmark::VChatUserNoticeMsg& boast) = nullptr;
    /// Shows the pulled reward's icon: a part's or a chip's on `etc`, a car's on the other two.
    void (*showReward)(Ref<RawImage> car, Ref<RawImage> carColor, Ref<RawImage> etc,
                       const Tolvenmark::VChatUserNoticeMsg& boast) = nullptr;
};

inline BoastHooks boastHooks;

/// A banner that drops in from the top: an operator's notice, or a boast about another player's luck.
class SysMsg : public Component {
public:
    static void Describe(Type<SysMsg>& type);

    void Set(const Tolvenmark::VChatMsg& notice);
    void Set(const Tolvenmark::VChatUserNoticeMsg& boast);

    static inline Ref<SysMsg> exist;

private:
    void OnCreate() override;
    void OnBegin() override { Start(DropAndLeave()); }
    void SetText(std::string text);
    void ShowReward(const Tolvenmark::VChatUserNoticeMsg& boast);
    void PlaceAt(float seconds);
    Routine DropAndLeave();
    Routine Shimmer();

    std::vector<Ref<Graphic>> brights, darks;
    std::vector<Ref<Shadow>> shadows;
    Ref<RectTransform> rectTransform;
    Ref<CanvasGroup> cgAlpha;
    Ref<Text> msg;
    Ref<SceneObject> icon;
    Ref<RawImage> car, carColor, etc;
    float boardSize = 70;
    bool isBoast = false;
    std::string msgText;
};

/// Shows the queued banners one after another. The queues outlive scenes.
class SysMsgMgr : public Component {
public:
    static void Describe(Type<SysMsgMgr>& type);

    /// A banner that comes while the chat board is open is dropped: the board shows it in its channel room.
    static void AddMsg(const Tolvenmark::VChatMsg& notice);
    static void AddMsg(const Tolvenmark::VChatUserNoticeMsg& boast);
    static void AddMsg(const Tolvenmark::RecordList<Tolvenmark::VChatUserNoticeMsg>& list);
    /// Drops the banners still waiting, which the chat board, opened over them, has shown in its channel room.
    static void ClearReservedNotice() {
        notices.clear();
        boasts.clear();
    }

private:
    void Tick() override;

    static inline std::deque<Tolvenmark::VChatMsg> notices;
    static inline std::deque<Tolvenmark::VChatUserNoticeMsg> boasts;

    bool builtinRaceScene = false;  ///< Boasts wait until the race is over.
};
