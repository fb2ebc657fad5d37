#include "startup/Audio.h"

void Audio::PlayMusic(const std::string&, bool) { Unbuilt("Audio::PlayMusic"); }
