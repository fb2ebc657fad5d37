#pragma once

#include "ui/Page.h"
#include "wire/Forward.h"

/// The first page: patching, login and the start button.
class PageLauncher : public Page {
public:
    static inline bool stopLauncher = false;
    void RecvAccountLogin();
    static void CheckTutoAndGoMain();
    static void ExternLogOut();

    /// Where every platform sign-in ends; `error` is empty on success. The waiting routine reads the flags below.
    static void EndExternLogin(const std::string& error);
    static void RetryLogin();
    static std::string GetLoginTypeStr(Tolvenmark::ELoginType type);

    static inline bool waitExternLogin = false;
    static inline bool retryLogin = false;
    static inline bool waitDisconnect = false;
    static inline std::string externLoginError;
};
