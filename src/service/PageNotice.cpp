/*
 * Shows notices and banners on a main board, and one item's text on a detail board that takes its
 * place. The static Set parses the text, opens the page and fills both lists; a click on a row
 * comes back to the page, which swaps the boards and fills the detail. Both boards share the frame
 * rtBoard, so its height is worked out anew for whichever is shown.
 */
#include "service/PageNotice.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollArea.h"
#include "engine/core/Device.h"
#include "engine/scene/Reflection.h"
#include "lists/UIElt.h"
#include "lists/UIList.h"
#include "startup/BundlePath.h"
#include "ui/PageMgr.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/TextFit.h"
#include "ui/widgets/UITextureFromURL.h"

using Tolvenmark::VNoticeInfo;

REGISTER_COMPONENT(PageNotice, Page);

namespace {

constexpr float TweenSeconds = 0.2f;
constexpr float ListMargins = 29;
constexpr float DetailHeadHeight = 90;
constexpr float ContentsTop = 12;
constexpr float ContentsTopBelowLink = 62;

// Tells an address from plain words: a link such as "Spring event" has no "://" and is not opened.
bool HasScheme(const std::string& link) { return link.find("://") != link.npos; }

class UIEltNotice : public UIElt {
public:
    static void Describe(Type<UIEltNotice>& type) {
        type.Field("textType", &UIEltNotice::textType)
            .Field("textTitle", &UIEltNotice::textTitle)
            .Field("textDate", &UIEltNotice::textDate)
            .Operation("OnClickNotice", &UIEltNotice::OnClickNotice);
    }

    // A row's position in the list serves as its ID.
    int64_t GetID() const override { return GetIdx(); }
    void SetObj(const ListItem& obj) override { info = obj.As<VNoticeInfo>(); }

    void Set() override {
        textType->SetText(info.category);
        textTitle->SetText(info.title);
        textDate->SetText(info.date);
    }

private:
    void OnClickNotice() {
        if (const auto page = Page::Obj<PageNotice>()) page->OnClickNotice(info);
    }

    VNoticeInfo info;
    Ref<Text> textType, textTitle, textDate;
};

class UIEltBanner : public UIElt {
public:
    static void Describe(Type<UIEltBanner>& type) {
        type.Field("imgBanner", &UIEltBanner::imgBanner).Operation("OnClickBanner", &UIEltBanner::OnClickBanner);
    }

    int64_t GetID() const override { return GetIdx(); }
    void SetObj(const ListItem& obj) override { info = obj.As<VBannerInfo>(); }

    void Set() override {
        // The callback holds the picture's reference and not the row, so it does not depend on the
        // row's members when it runs. It then fades the picture to full over TweenSeconds.
        UITextureFromURL::Set(imgBanner, info.addrImg, [picture = imgBanner] {
            UITweenAlpha::Start(picture->Owner(), 1, TWParam::New(TweenSeconds));
        });
    }

private:
    void OnClickBanner() {
        if (const auto page = Page::Obj<PageNotice>()) page->OnClickBanner(info);
    }

    VBannerInfo info;
    Ref<RawImage> imgBanner;
};

REGISTER_COMPONENT(UIEltNotice, UIElt);
REGISTER_COMPONENT(UIEltBanner, UIElt);

}  // namespace

void PageNotice::Describe(::Type<PageNotice>& type) {
    type.Field("rtBoard", &PageNotice::rtBoard)
        .Field("rtMain", &PageNotice::rtMain)
        .Field("rtDetail", &PageNotice::rtDetail)
        .Field("listNotice", &PageNotice::listNotice)
        .Field("listBanner", &PageNotice::listBanner)
        .Field("textTitle", &PageNotice::textTitle)
        .Field("textContents", &PageNotice::textContents)
        .Field("rtLink", &PageNotice::rtLink)
        .Field("textLink", &PageNotice::textLink)
        .Field("scrollDetail", &PageNotice::scrollDetail)
        .Field("objDetailGradientTop", &PageNotice::objDetailGradientTop)
        .Field("objDetailGradientBottom", &PageNotice::objDetailGradientBottom)
        .Field("rtContents", &PageNotice::rtContents);
    type.Operation("OnClickBackMainBoard", &PageNotice::OnClickBackMainBoard)
        .Operation("OpenLink", &PageNotice::OpenLink);
}

void PageNotice::OnCreate() {
    Page::OnCreate();
    ShowDetail(false);
    // Measured once, before updateMainBoardHeight changes this same area. Reading it afresh there
    // would base each new height on the last result.
    scrollRectNoticeHeight = NoticeArea()->Height();
}

void PageNotice::Set(const std::string& strNotice) {
    const NoticeText text(strNotice, EnumName(Tolvenmark::BundlePath::eSTORE));
    if (const auto page = PageMgr::Add<PageNotice>()) page->Set(text.notices, text.banners);
}

void PageNotice::Set(const std::vector<VNoticeInfo>& listNoticeInfo, const std::vector<VBannerInfo>& listBannerInfo) {
    listNotice->Set(listNoticeInfo);
    listBanner->Set(listBannerInfo);
    // Comes after both lists are set, because the banner list's height goes into the sum.
    updateMainBoardHeight();
}

void PageNotice::OnClickNotice(const VNoticeInfo& info) {
    ShowDetail(true);
    updateDetailContent(info.title, info.contents, info.contentsLinkText, info.contentsLink);
}

// A banner's link has two uses. With a scheme it is an address and opens outside the game;
// otherwise it is the title above the banner's contents, and the detail gets no link of its own.
void PageNotice::OnClickBanner(const VBannerInfo& info) {
    if (HasScheme(info.link)) {
        Device::OpenAddress(info.link);
        return;
    }
    ShowDetail(true);
    updateDetailContent(info.link, info.contents, "", "");
}

void PageNotice::OnClickBackMainBoard() {
    ShowDetail(false);
    // The detail may have resized the shared frame, so the main board's height is set again.
    updateMainBoardHeight();
}

void PageNotice::OpenLink() {
    if (HasScheme(link)) Device::OpenAddress(link);
}

// Exactly one of the two boards is active after this call.
void PageNotice::ShowDetail(bool show) {
    rtMain->Owner()->SetActive(!show);
    rtDetail->Owner()->SetActive(show);
}

Ref<RectTransform> PageNotice::NoticeArea() const { return listNotice->Owner()->Parent()->GetRect(); }

void PageNotice::updateMainBoardHeight() {
    const float bannerHeight = listBanner->GetRect()->Height();
    // With a notice area of 500 and banners of 120 the board is 620, if that is above the minimum,
    // and the area becomes 620 - 120 - 29 = 471. Where the minimum wins, the extra height goes to
    // the notices.
    const float height = std::max(MIN_BOARD_HEIGHT, scrollRectNoticeHeight + bannerHeight);
    UITweenSizeY::Start(rtBoard->Owner(), height, TWParam::New(TweenSeconds));
    NoticeArea()->SetHeight(height - bannerHeight - ListMargins);
}

void PageNotice::updateDetailContent(const std::string& strTitle, const std::string& strContents,
                                     const std::string& strLinkText, const std::string& strLink) {
    textTitle->SetText(strTitle);
    textContents->SetText(strContents);
    textLink->SetText(strLinkText);
    link = strLink;
    // Without a link its row is hidden and the contents start 12 below the top; with one they
    // start at 62, which leaves room for it.
    rtLink->Owner()->SetActive(!link.empty());
    rtContents->SetAnchoredPosition(
        {rtContents->AnchoredPosition().x, link.empty() ? -ContentsTop : -ContentsTopBelowLink});
    // Otherwise a short notice, which cannot scroll, would be left where a long one was scrolled to.
    scrollDetail->Content()->SetAnchoredPosition({});
    // Runs last, since it measures the contents set above.
    updateDetailBoardHeight();
}

void PageNotice::updateDetailBoardHeight() {
    // The larger top offset is counted with or without a link, so a text 400 high needs 400 + 62 +
    // 90 = 552. Scrolling and the gradients are on only when the need exceeds MAX_BOARD_HEIGHT.
    const float need = textContents->preferedHeight() + ContentsTopBelowLink + DetailHeadHeight;
    const bool scrolls = need > MAX_BOARD_HEIGHT;
    scrollDetail->SetEnabled(scrolls);
    objDetailGradientTop->SetActive(scrolls);
    objDetailGradientBottom->SetActive(scrolls);
    // The main board is never set lower than this minimum, so a short text fits the frame as it
    // stands, and neither the resize nor the fade is started.
    if (need <= MIN_BOARD_HEIGHT) return;
    // The frame stops at the maximum, and a longer text is read by scrolling.
    UITweenSizeY::Start(rtBoard->Owner(), std::min(need, MAX_BOARD_HEIGHT), TWParam::New(TweenSeconds));
    for (const Ref<TextFit> text : {textContents, textLink})
        UITweenAlpha::Start(text->Owner(), 0, 1, TWParam::New(TweenSeconds));
}
