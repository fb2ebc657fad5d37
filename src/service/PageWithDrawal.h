#pragma once

#include "ui/Page.h"
#include "wire/DateTime.h"

class InputField;
class RawImage;
class Text;
class UIButton;

/// Asks for a word to be typed before the player leaves his clan, disperses it or withdraws his account.
class PageWithDrawal : public Page {
public:
    NESTED_ENUM(EType, int32_t, EWithDrawClan, EDisperseClan, EAccountWithDraw);

    /// Clan actions open again at this hour of Korean time.
    static constexpr int HOUR_INIT_ENABLE_ACTION = 5;
    static constexpr int MINUTE_INIT_ENABLE_ACTION = 0;

    static void Describe(::Type<PageWithDrawal>& type);
    /// The next moment at which clan actions open again, after `utcNow`, in UTC.
    static Tolvenmark::DateTime NextClanActionTime(Tolvenmark::DateTime utcNow);

    void Set(EType type);
    const std::string& ConfirmWord() const { return strConfirm; }
    bool ForClan() const { return type != EType::EAccountWithDraw; }
    void OnConfirm();

private:
    void Tick() override;
    void OnClickConfirm(EType type);
    static std::string getEnableClanActionTime();

    Ref<RawImage> iconHeader;
    Ref<SceneObject> objBoard;
    Ref<Text> textDesc1, textDesc2;
    Ref<InputField> inputText;
    Ref<UIButton> btnConfirm;
    std::string strConfirm, strDesc1, strDesc2;
    EType type = EType::EAccountWithDraw;
};

/// Chooses the order of the clan's member list or of its join requests. The clan boards read the choice.
class PageSort : public Page {
public:
    NESTED_ENUM(EOrder, uint8_t, EAscending, EDescending);
    NESTED_ENUM(EClanUserItem, uint8_t, ELevel, EClanGrade, ENickName, EContribute, ELastConnectedTime);
    NESTED_ENUM(EClanRequestJoinUserItem, uint8_t, ELevel, ENickName, ERequestedTime);

    static inline uint8_t orderId = 0, memberId = 0, requestId = 0;

    static void Describe(::Type<PageSort>& type);

    void Set(EOrder order, EClanUserItem member);
    void Set(EOrder order, EClanRequestJoinUserItem request);
    void OnClickMember(int id);
    void OnClickRequest(int id);
    void OnClickOrder(int id);
    void OnClickAccept();

private:
    static void SwitchOn(const std::vector<Ref<class Toggle>>& toggles, size_t at);

    Ref<SceneObject> objMember, objNoneMember;
    std::vector<Ref<Toggle>> tglMember, tglMemberOrder, tglRequest, tglRequestOrder;
};
