#include "fx/TrackMsg.h"

void TrackMsg::StartSide(const std::string&, const std::string&, bool) { Unbuilt("TrackMsg::StartSide"); }
