#pragma once

#include "ui/Page.h"
#include "wire/Forward.h"

class RawImage;
class Text;
class UIButton;
class UIEltMoneyInfo;

class PageMsgBox;

/// A box's price or gain line is a list row, which the lists find and fill in; they set these.
struct MoneyLineHooks {
    Ref<UIEltMoneyInfo> (*find)(PageMsgBox& box) = nullptr;
    void (*show)(const Ref<UIEltMoneyInfo>& line, bool shown) = nullptr;
    /// Shows the line with that item, titled as a price or a gain.
    void (*set)(const Ref<UIEltMoneyInfo>& line, const Tolvenmark::VItemInfo& item, bool gain) = nullptr;
};

inline MoneyLineHooks moneyLineHooks;

/// The frame of a dialog: its title, head icon and close button.
class MsgBoxBaseSet : public Component {
public:
    static constexpr float OVER_ALPHA = 0.66f;
    static constexpr float TITLE_FONT_SIZE = 28;

    void Set(std::string_view titleID, const std::string& iconName = {});
    void ShowCloseButton(bool show);

    Ref<Text> title;
    Ref<RawImage> icon;

private:
    void OnCreate() override;

    Ref<SceneObject> btnClose;
};

/// The standard dialog. Titles and contents are text keys, or finished texts.
/// A button that is given an action only runs it; one without closes the box.
class PageMsgBox : public Page {
public:
    using Action = std::function<void()>;

    static void Describe(::Type<PageMsgBox>& type);

    void SetConfirm(const std::string& title, const std::string& content, Action yesFunc = {}, bool important = false);
    void SetYesNo(const std::string& title, const std::string& content, Action yesFunc, Action noFunc = {},
                  bool important = false);
    /// With a row for an item that is received (`gain`) or paid.
    void SetYesNo(const std::string& title, const std::string& content, const Tolvenmark::VItemInfo* itemInfo,
                  bool gain, Action yesFunc, Action noFunc, bool important);
    void SetYesNoText(std::string_view yes, std::string_view no);
    /// Only its buttons close it then.
    void SetImportant();

    bool resizeForMoneyInfo = true;
    /// Code that closes boxes by itself leaves this one open.
    bool mustUserClose = false;

    Ref<Text> textContent;
    Ref<UIEltMoneyInfo> moneyInfo;
    Ref<UIButton> btnYes, btnNo, btnConfirm;

protected:
    void OnCreate() override;

    Ref<RectTransform> rtBoard;

private:
    void SetTexts(const std::string& title, const std::string& content);
    void ShowItem(const Tolvenmark::VItemInfo& item, bool gain);
    Action OrClose(Action action);

    Ref<Text> txtYes, txtNo;
};
