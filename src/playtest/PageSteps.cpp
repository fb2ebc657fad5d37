// The steps that bring up pages and hints which otherwise only the game's own events do.

#include "data/Languages.h"
#include "engine/scene/Scenes.h"
#include "lists/balloons/AlarmBalloon.h"
#include "lists/balloons/Tooltip.h"
#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"
#include "startup/AssetMgr.h"
#include "startup/SceneChanger.h"
#include "ui/PageMgr.h"
#include "ui/SysMsgMgr.h"
#include "ui/SystemMsg.h"

namespace {

constexpr float HintSeconds = 5;

/// The scene's page manager may take a few frames to come; a script may open a page as its first step.
void OpenPage(Playtest& play, const Step& step) {
    play.Retry([] {
        if (!PageMgr::focused()) throw StepFailure("the scene has no page manager");
    });
    if (!PageMgr::Add(step.Word(0))) throw StepFailure("it did not open");
}

/// As a page changes scenes, behind the tiles; done once they have gone.
void LoadScene(Playtest& play, const Step& step) {
    const std::string& scene = step.Word(0);
    if (!Scenes::Exists(scene)) throw StepFailure("there is no such scene");
    PageMgr::LoadScene(scene);
    play.Retry([&] {
        if (SceneChanger::single || Scenes::ActiveName() != scene) throw StepFailure("it did not come");
    });
}

void ShowTooltip(Playtest&, const Step& step) {
    TooltipInfo info{.m_remainSec = 75};
    info.SetTitle(step.Word(1));
    info.AddLine(step.Word(2));
    info.SetButton("UI_OK", [] {});
    Tooltip::Show(RequireByPath(step.Word(0)), info);
}

void ShowBalloon(Playtest&, const Step& step) {
    AlarmBalloon::Show(RequireByPath(step.Word(0)), {STR::Get(step.Word(1)), HintSeconds});
}

void ShowBanner(Playtest&, const Step& step) {
    Tolvenmark::VChatMsg notice;
    notice.m_strMsg = STR::Get(step.Word(0));
    SysMsgMgr::AddMsg(notice);
}

/// Stored as the language page stores a player's choice. Before anything has read the language, as on a full game's
/// first line, the launch takes it from there as it would after that page's restart; a gallery, whose texts came with
/// its scene, loads them again.
void ChangeLanguage(Playtest&, const Step& step) {
    const auto language = EnumFromName<NatCode>(step.Word(0));
    if (!language) throw StepFailure("there is no such language");
    if (Languages::initComplete && !AssetMgr::obj)
        throw StepFailure("the game has read its language already: a player chooses on the language page");
    Languages::SetCode(*language);
    if (!Languages::initComplete) return;
    DestroyImmediate(AssetMgr::obj->Owner());
    AssetMgr::LoadLocal();
}

const StepKind openPage("open-page NAME", 1, 1, OpenPage);
const StepKind loadScene("load-scene NAME", 1, 1, LoadScene);
const StepKind toast("toast KEY", 1, 1, [](Playtest&, const Step& step) { SystemMsg::Add(step.Word(0)); });
const StepKind tooltip("tooltip PATH TITLE-KEY TEXT-KEY", 3, 3, ShowTooltip);
const StepKind balloon("balloon PATH KEY", 2, 2, ShowBalloon);
const StepKind banner("banner KEY", 1, 1, ShowBanner);
const StepKind language("language NAME", 1, 1, ChangeLanguage);

}  // namespace
