#pragma once

#include "lists/UIElt.h"

namespace Tolvenmark {
struct VClanUserInfo;
}
class RawImage;
class Text;

/// A member of the player's clan on the chat board's clan tab: picture, flag, level and nick.
class UIEltClanMember : public UIElt {
public:
    static void Describe(::Type<UIEltClanMember>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    void SetTransparent(bool) override {}

private:
    std::shared_ptr<Tolvenmark::VClanUserInfo> info;
    Ref<RawImage> imgNation;
    Ref<Text> textLevel, textNick;
};
