#include "ui/SystemMsg.h"

void SystemMsg::Add(const std::string&) { Unbuilt("SystemMsg::Add"); }
