#include "fx/IntroduceTag.h"

void IntroduceTag::Show(const std::string&, float, float) { Unbuilt("IntroduceTag::Show"); }
