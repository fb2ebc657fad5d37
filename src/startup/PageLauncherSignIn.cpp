#include "account/AccountData.h"
#include "data/STR.h"
#include "startup/PageLauncher.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/AccountRecords.h"

using Tolvenmark::ELoginType;

void PageLauncher::EndExternLogin(const std::string& error) {
    waitExternLogin = false;
    retryLogin = false;
    externLoginError = error;

    const std::string type = EnumName(AccountData::LoginType());
    Log::Info("{}", error.empty() ? STR::GREEN(type + " Login Success") : STR::RED(type + " Login Error : " + error));
    if (const Ref<PageMsgBox> box = Obj<PageMsgBox>(); box && !box->mustUserClose) PageMgr::Remove(box);
}

void PageLauncher::RetryLogin() {
    waitExternLogin = false;
    retryLogin = true;
}

std::string PageLauncher::GetLoginTypeStr(ELoginType type) {
    switch (type) {
        case ELoginType::Guest: return STR::Get("UI_0529");
        case ELoginType::Google: return STR::Get("UI_0527");
        case ELoginType::Facebook: return STR::Get("UI_0528");
        case ELoginType::GameCenter: return STR::Get("UI_0710");
        default: return {};
    }
}
