/*
 * Fills one row of the pull list with a name, the number of draws and a price. SetObj stores the
 * pointer to the pull's row, and it has to run before Set, which reads through it.
 */
#include "lobby/shop/UIEltDictPull.h"

#include "data/DictRandomBox.h"
#include "data/STR.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "ui/Any.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(UIEltDictPull, UIElt);

namespace {

/// The row's narrow name wraps, but "x 10" stays whole, and on the line of the last word before it.
std::string KeepCountOnItsLine(std::string name) {
    constexpr std::string_view noBreakSpace = "\u00A0";
    // Searches from the end, so an earlier " x " inside the name itself stays breakable: in "A x B
    // x 10" only the last one gets no-break spaces.
    if (const size_t times = name.rfind(" x "); times != std::string::npos)
        name.replace(times, 3, fmt::format("{0}x{0}", noBreakSpace));
    return name;
}

}  // namespace

// Single and ten-fold pulls of a kind share one name; the count passed in tells them apart.
std::string UIEltDictPull::GetPullName(EPullType type, int32_t count) {
    const char* key = "";
    switch (type) {
        using enum EPullType;
        case PullCar_Gold:
        case PullCar_GoldTen: key = "UI_0552"; break;
        case PullCar_Blue:
        case PullCar_BlueTen:
        case PullCar_PvPPoint: key = "UI_0553"; break;
        case PullPart_Blue:
        case PullPart_BlueTen: key = "UI_0629"; break;
        case PullRacerChip_Blue:
        case PullRacerChip_BlueTen: key = "UI_0630"; break;
        case PullRacerChip_PvPPoint: key = "UI_0030"; break;
        default: break;
    }
    return fmt::format("{} x {}", *key ? STR::Get(key) : "", STR::Grouped(count));
}

void UIEltDictPull::OnCreate() {
    UIElt::OnCreate();
    price = Any::Child<UIEltMoneyInfo>(GetEltRoot(), "Price");
}

// 0 stands for a row that has not been given a pull yet.
int64_t UIEltDictPull::GetID() const { return info ? info->m_byIdx : 0; }

void UIEltDictPull::Set() {
    int32_t total = 0;
    // A pull may draw from several boxes, so the count shown is their sum: boxes of 1 and 9 show
    // as 10.
    for (const VRandomBoxCountInfo& boxes : info->m_listRandomBoxCountInfo) total += boxes.m_nCount;
    SetText(KeepCountOnItsLine(GetPullName(info->m_ePullType(), total)));
    if (price) price->Set(info->m_vPriceInfo);
}
