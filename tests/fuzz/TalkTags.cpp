// The tags inside the talks' texts: the characters' names, the player's nickname and the options such as "[Dur:2]".
// No text may crash them, and a text without a tag comes out as it went in.
#include <cstdlib>

#include "engine/core/Log.h"
#include "startup/AssetMgr.h"
#include "story/TalkParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::PrintFrom(LogLevel::Error);
    AssetMgr::LoadLocal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string parsed = TalkParser::TalkParse(text);
    if (text.find('[') == text.npos && parsed != text) std::abort();

    std::string options = text;
    for (const std::string_view tag : {"[Dur]", "[dy]", "[npc]"}) {
        const size_t before = options.size();
        TalkParser::GetFloat(options, tag);
        if (options.size() > before) std::abort();
    }
    return 0;
}
