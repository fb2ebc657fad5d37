#include "lists/balloons/Tooltip.h"

#include "data/STR.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltBase.h"
#include "lists/UIEnabler.h"
#include "ui/Any.h"
#include "ui/Art.h"
#include "ui/widgets/TextFit.h"

REGISTER_COMPONENT(Tooltip, MagnetRect);

namespace {

constexpr float SidePadding = 20;
constexpr float BlockGap = 5;
constexpr float BottomMargin = 10;

bool Reveal(Any::Place place, bool shown) {
    place.object->SetActive(shown);
    return shown;
}

bool IsShown(Ref<RectTransform> block) { return block->Owner()->ActiveSelf(); }
float InsetOf(Ref<Component> widget) { return std::abs(widget->GetRect()->AnchoredPosition().x); }

}  // namespace

void TooltipInfo::SetTitle(std::string_view textID) { m_strTitle = STR::Get(textID); }
void TooltipInfo::AddLine(std::string_view textID) { m_listDesc.push_back(STR::Get(textID)); }
void TooltipInfo::SetButton(std::string_view textID, std::function<void()> action) {
    m_tooltipBtnInfo = {STR::Get(textID), std::move(action)};
}

void TooltipInfo::SetSubTitle(std::string_view textID) {
    m_strSubTitle = STR::Get(textID);
    m_byCarGrade = 0;
}

void TooltipInfo::SetCarGrade(uint8_t grade) {
    m_byCarGrade = grade;
    m_strSubTitle.clear();
}

void Tooltip::Show(Ref<SceneObject> target, const TooltipInfo& info) {
    if (target->GetComponent<UIEnabler>()) return;
    if (!tooltip) Art::InstantiateUI("Tooltip");
    tooltip->Owner()->SetActive(true);
    tooltip->SetTarget(target, info);
}

void Tooltip::OnCreate() {
    tooltip = this;
    MagnetRect::OnCreate();
    rtTooltipTitle = Any::Child<RectTransform>(magnetContent, "TooltipTitle");
    rtTooltipDesc = Any::Child<RectTransform>(magnetContent, "TooltipDesc");
    rtTooltipRemainTime = Any::Child<RectTransform>(magnetContent, "RemainTime");
    rtTooltipButton = Any::Child<RectTransform>(magnetContent, "TooltipButton");
    textTitle = Any::Child<TextFit>(rtTooltipTitle, "TextTitle");
    textSubTitle = Any::Child<TextFit>(rtTooltipTitle, "TextSubTitle");
    imgCarGrade = Any::Child<RawImage>(rtTooltipTitle, "ImgCarGrade");
    textDesc = Any::Child<Text>(rtTooltipDesc, "TextDesc");
    textRemainTime = rtTooltipRemainTime->GetComponent<Text>();
    btnTooltip = rtTooltipButton->GetComponent<Button>();
    textButton = Any::Child<Text>(rtTooltipButton, "Text");
}

void Tooltip::UpdateSizeWithInfo(const std::any& record) {
    const auto& info = std::any_cast<const TooltipInfo&>(record);
    rtContent->SetWidth(
        std::min(std::max({FillTitle(info), FillDescription(info), FillCountDown(info)}), CONTENT_MAX_WIDTH));
    FillButton(info);
    StackBlocks();
}

float Tooltip::FillTitle(const TooltipInfo& info) {
    if (!Reveal(rtTooltipTitle, !info.m_strTitle.empty() || !info.m_strSubTitle.empty() || info.m_byCarGrade != 0))
        return 0;
    float width = 0;
    if (Reveal(textTitle, !info.m_strTitle.empty())) {
        textTitle->SetText(info.m_strTitle);
        width += textTitle->preferedWidth() + 2 * InsetOf(textTitle);
    }
    if (Reveal(textSubTitle, !info.m_strSubTitle.empty())) {
        textSubTitle->SetText(info.m_strSubTitle);
        width += textSubTitle->preferedWidth() + InsetOf(textSubTitle) + SidePadding;
    }
    if (Reveal(imgCarGrade, info.m_byCarGrade != 0)) {
        UIEltBase::SetCarGrade(imgCarGrade, info.m_byCarGrade);
        width += imgCarGrade->GetRect()->Width() + InsetOf(imgCarGrade) + SidePadding;
    }
    return width;
}

float Tooltip::FillDescription(const TooltipInfo& info) {
    if (!Reveal(rtTooltipDesc, !info.m_listDesc.empty())) return 0;
    std::string lines;
    float width = 0;
    for (const std::string& line : info.m_listDesc) {
        lines += line + "\n";
        width = std::max(width, GetTextStringLength(line, textDesc) + SidePadding);
    }
    lines.pop_back();
    textDesc->SetText(lines);
    return width;
}

float Tooltip::FillCountDown(const TooltipInfo& info) {
    if (!Reveal(rtTooltipRemainTime, info.m_remainSec >= 1)) return 0;
    StartTimer(info.m_remainSec);
    return textRemainTime->PreferredWidth() + 2 * SidePadding;
}

void Tooltip::FillButton(const TooltipInfo& info) {
    if (!Reveal(rtTooltipButton, info.m_tooltipBtnInfo.func != nullptr)) return;
    textButton->SetText(info.m_tooltipBtnInfo.m_strName);
    btnTooltip->onClick.RemoveAll();
    btnTooltip->onClick.Add(info.m_tooltipBtnInfo.func);
    btnTooltip->onClick.Add(this, &Tooltip::Hide);
}

void Tooltip::StackBlocks() {
    float height = 0;
    const auto stack = [&height](Ref<RectTransform> block, float gapAbove) {
        if (!IsShown(block)) return;
        block->SetAnchoredPosition(
            {block->AnchoredPosition().x, -(height + gapAbove + (1 - block->Pivot().y) * block->Height())});
        height += gapAbove + block->Height();
    };
    if (IsShown(rtTooltipDesc)) rtTooltipDesc->SetHeight(textDesc->PreferredHeight() + 2 * BlockGap);
    stack(rtTooltipTitle, 0);
    stack(rtTooltipDesc, 0);
    stack(rtTooltipRemainTime, BlockGap);
    stack(rtTooltipButton, BlockGap);
    const bool titleOnly = IsShown(rtTooltipTitle) && !IsShown(rtTooltipDesc) && !IsShown(rtTooltipRemainTime) &&
                           !IsShown(rtTooltipButton);
    rtContent->SetHeight(height + (titleOnly ? 0 : BottomMargin));
}

void Tooltip::RemainTimerUpdate(float sec) {
    textRemainTime->SetText(STR::Get("UI_0189") + " : " + STR::TIME(static_cast<int>(sec), 3, true));
}
