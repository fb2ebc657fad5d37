#include "lobby/ContentBase.h"

#include "engine/scene/Reflection.h"
#include "startup/AssetMgr.h"
#include "ui/SystemMsg.h"

REGISTER_COMPONENT(ContentBase, Component);

bool ContentBase::HasScreen(const std::string& pageName) { return AssetMgr::obj && AssetMgr::obj->HasUI(pageName); }

bool ContentBase::CheckScreen(const std::string& pageName) {
    if (HasScreen(pageName)) return true;
    // A build whose packs lack the page is mispackaged: the player hears that it is not offered, the log why.
    Log::Error("Can not found page '{}'", pageName);
    SystemMsg::Add("UI_0153");
    return false;
}
