#include "fx/ShaderReplacer.h"

#include "engine/core/Log.h"

void ShaderReplacer::Init() { Unbuilt("ShaderReplacer::Init"); }
