#include "race/Handle.h"

void Handle::OnBegin() { Unbuilt("Handle::OnBegin"); }
void Handle::Tick() { Unbuilt("Handle::Tick"); }
