#include "lists/UIEltBase.h"

void UIEltBase::SetCarGrade(Ref<RawImage>, uint8_t) { Unbuilt("UIEltBase::SetCarGrade"); }
void UIEltBase::SetCarIcon(Ref<RawImage>, Ref<RawImage>, int16_t, int16_t, bool) { Unbuilt("UIEltBase::SetCarIcon"); }
