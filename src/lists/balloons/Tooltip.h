#pragma once

#include "lists/balloons/MagnetRect.h"

class Button;
class RawImage;
class TextFit;

/// What a tooltip shows. The setters take text keys.
struct TooltipInfo {
    struct TooltipButtonInfo {
        std::string m_strName;
        std::function<void()> func;
    };

    void SetTitle(std::string_view textID);
    /// A sub-title and a grade badge exclude each other.
    void SetSubTitle(std::string_view textID);
    void SetCarGrade(uint8_t grade);
    void AddLine(std::string_view textID);
    void SetButton(std::string_view textID, std::function<void()> action);

    std::string m_strTitle;
    std::string m_strSubTitle;
    uint8_t m_byCarGrade = 0;
    std::vector<std::string> m_listDesc;
    TooltipButtonInfo m_tooltipBtnInfo;
    int32_t m_remainSec = 0;  ///< Below 1 there is no count-down.
};

/// The one board that explains a row while a finger is held on it.
class Tooltip : public MagnetRect {
public:
    static constexpr float CONTENT_MAX_WIDTH = 380;

    static void Show(Ref<SceneObject> target, const TooltipInfo& info);
    static bool IsShow() { return tooltip && tooltip->Owner()->ActiveSelf(); }

private:
    void OnCreate() override;
    void UpdateSizeWithInfo(const std::any& info) override;
    void RemainTimerUpdate(float sec) override;

    /// Each gives the width that its block needs.
    float FillTitle(const TooltipInfo& info);
    float FillDescription(const TooltipInfo& info);
    float FillCountDown(const TooltipInfo& info);
    void FillButton(const TooltipInfo& info);
    void StackBlocks();

    static inline Ref<Tooltip> tooltip;

    Ref<RectTransform> rtTooltipTitle, rtTooltipDesc, rtTooltipRemainTime, rtTooltipButton;
    Ref<TextFit> textTitle, textSubTitle;
    Ref<RawImage> imgCarGrade;
    Ref<Text> textDesc, textRemainTime, textButton;
    Ref<Button> btnTooltip;
};
