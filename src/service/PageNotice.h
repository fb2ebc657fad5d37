#pragma once

#include "service/NoticeText.h"
#include "ui/Page.h"

class ScrollArea;
class Text;
class TextFit;
class UIList;

/// The operators' notices and banners: a list of them, and a view of one in full.
class PageNotice : public Page {
public:
    static constexpr float MIN_BOARD_HEIGHT = 552;
    static constexpr float MAX_BOARD_HEIGHT = 980;

    static void Describe(::Type<PageNotice>& type);

    /// Opens the page, even when the text holds nothing that can be read.
    static void Set(const std::string& strNotice);
    void Set(const std::vector<Tolvenmark::VNoticeInfo>& listNoticeInfo,
             const std::vector<VBannerInfo>& listBannerInfo);

    void OnClickNotice(const Tolvenmark::VNoticeInfo& info);
    void OnClickBanner(const VBannerInfo& info);
    void OnClickBackMainBoard();

private:
    void OnCreate() override;
    void ShowDetail(bool show);
    Ref<RectTransform> NoticeArea() const;
    void updateMainBoardHeight();
    void updateDetailContent(const std::string& strTitle, const std::string& strContents,
                             const std::string& strLinkText, const std::string& strLink);
    void updateDetailBoardHeight();
    void OpenLink();

    Ref<RectTransform> rtBoard, rtMain, rtDetail;
    Ref<UIList> listNotice, listBanner;
    Ref<Text> textTitle;
    Ref<TextFit> textContents;
    Ref<RectTransform> rtLink;
    Ref<TextFit> textLink;
    Ref<ScrollArea> scrollDetail;
    Ref<SceneObject> objDetailGradientTop, objDetailGradientBottom;
    Ref<RectTransform> rtContents;
    float scrollRectNoticeHeight = 0;
    std::string link;  ///< Of the notice that is shown.
};
