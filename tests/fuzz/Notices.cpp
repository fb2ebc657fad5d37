// The operators' notice text as the notice board reads it for each store. No text may crash it, and a banner's
// picture, which is taken as it stands, comes from the text.
#include <cstdlib>

#include "engine/core/Log.h"
#include "service/NoticeText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::PrintFrom(LogLevel::Error);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string_view store : {"PlayStore", "IOS", ""}) {
        const NoticeText board(text, store);
        for (const VBannerInfo& banner : board.banners)
            if (text.find("Img{" + banner.addrImg + "}") == std::string_view::npos) std::abort();
    }
    return 0;
}
