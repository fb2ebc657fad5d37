#pragma once

#include "lists/PopupWindow.h"
#include "lists/UIElt.h"

/// One choice of profile picture: a character's portrait, or the player's Facebook picture.
class UIEltProfileImg : public UIElt {
public:
    static constexpr int16_t FACEBOOK_ID = -1000;

    static void Describe(Type<UIEltProfileImg>& type);

    int64_t GetID() const override { return profile_id; }
    void SetObj(const ListItem& obj) override { profile_id = obj.As<int16_t>(); }
    void Set() override;
    /// Empty until Facebook has answered.
    const std::string& FB_URL() const { return fb_pictureURL; }

private:
    void _facebook_picture();
    void _facebook_pictureCallback(const std::string& address);

    int16_t profile_id = -1;
    std::string fb_pictureURL;
    Ref<RawImage> imgProfile;
};

/// The options' pop-up of profile pictures. It closes when the server has accepted the choice.
class PageChangeProfileImg : public PopupWindow {
public:
    static void Describe(Type<PageChangeProfileImg>& type);

    void ChangeProfile();

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void _select_elt(int64_t uid);

    Ref<UIList> npc;
    int64_t selectID = -1;
};
