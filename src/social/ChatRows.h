#pragma once

#include "account/VChatRoomInfo_Client.h"
#include "lists/UIListSlideManager.h"

namespace Tolvenmark {
struct VChatMsg;
}
class Button;
class Image;
class RectTransform;
class Text;
class TextFit;

/// A message of a room, or a line between messages: a date, a read-up-to-here mark, a system or error line, an
/// invitation or exit note. The player's own messages stand mirrored on the other side, their text readable.
class UIEltChat : public UIEltSlide, public IEltDynamicSize, public IEltSpareID {
public:
    static constexpr Color LINK_COLOR{0, 0.31f, 1, 1};
    static constexpr Color MINE_COLOR{0.95f, 0.74f, 0.13f, 1};
    static constexpr Color NOTICE_COLOR{0.94f, 0.73f, 0.86f, 1};

    static void Describe(::Type<UIEltChat>& type);

    int64_t GetID() const override;
    void SetID(int64_t id) override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    void SetTransparent(bool) override {}
    float GetEltWidth() const override;
    float GetEltHeight() const override;

    void OnLinkClick();
    void OnStartVoicePlay(int64_t voiceUID);
    void SetVoiceLinkColor(int64_t voiceUID);
    Color GetLinkColor() const;

private:
    void OnBegin() override;
    void OnDispose() override;
    bool IsSeparator() const;
    void SetSeparator();
    void SetBalloon();
    bool IsVoiceOf(int64_t voiceUID) const;

    std::shared_ptr<Tolvenmark::VChatMsg> info;
    Ref<SceneObject> chatPart;
    Ref<Button> btnText;
    Ref<Image> linkLine;
    Ref<Text> time;
    Ref<SceneObject> userInfoPart;
    Ref<Text> level;
    Ref<TextFit> nick;
    Ref<Image> splitTextRoot;
    Ref<Text> splitText;
    Ref<RectTransform> rtSplitLeft, rtSplitRight;
    Ref<Image> balloon, balloonArrow;
    Ref<RawImage> imgNation;
    float widest = 0;  ///< The words' width in the template, which a balloon's words never pass.
};

/// A room of the room list: its title, the other member's picture and flag, the newest message, how long ago, and the
/// count of unread messages.
class UIEltChatRoom : public UIElt {
public:
    static void Describe(::Type<UIEltChatRoom>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    std::shared_ptr<VChatRoomInfo_Client> GetRoomInfo() const { return info; }

    void SetRoomInfo(int64_t uid);
    void SetRemain(int64_t uid);

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;
    void ChangeChatChannel();
    void ChangeClan();
    void _refresh_icon(int64_t uid);

    void StandTitle();

    std::shared_ptr<VChatRoomInfo_Client> info;
    Ref<RawImage> imgProfile, imgNation;
    Ref<Text> textLastChat, textElapsedTime, remainRead;
    Vector2 titlePlace;  ///< where the template puts the title, above the last line
};

/// A row that shows nothing.
class UIEltChatUser : public UIElt {
public:
    int64_t GetID() const override { return -1; }
    void SetObj(const ListItem&) override {}
    void Set() override {}
};
