#include "service/PageNotice.h"

void PageNotice::Set(const std::string&) { Unbuilt("PageNotice::Set"); }
