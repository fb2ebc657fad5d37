#include "fx/Particles.h"

void Particles::Create(std::string_view, int, Vector3, Quaternion) { Unbuilt("Particles::Create"); }

void Particles::SetAlpha(int, float) { Unbuilt("Particles::SetAlpha"); }

void Particles::SetColor(int, Color) { Unbuilt("Particles::SetColor"); }
