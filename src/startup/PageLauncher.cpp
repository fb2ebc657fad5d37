#include "startup/PageLauncher.h"

void PageLauncher::RecvAccountLogin() { Unbuilt("PageLauncher::RecvAccountLogin"); }

void PageLauncher::CheckTutoAndGoMain() { Unbuilt("PageLauncher::CheckTutoAndGoMain"); }

void PageLauncher::ExternLogOut() { Unbuilt("PageLauncher::ExternLogOut"); }
