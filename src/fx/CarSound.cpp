#include "fx/CarSound.h"

void CarSound::State(float, bool, bool, float) { Unbuilt("CarSound::State"); }

void CarSound::Play3D(const std::string&, float) { Unbuilt("CarSound::Play3D"); }

void CarSound::Play2D(const std::string&, float) { Unbuilt("CarSound::Play2D"); }

void CarSound::AddSiren() { Unbuilt("CarSound::AddSiren"); }
