/*
 * Feeds arbitrary bytes to a string table as texts and as ban words, and aborts when masking
 * lengthens the text or changes one that the ban check passes.
 */
#include "data/Strings.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Log::PrintFrom(static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1));  // nearly every input is faulty

    Strings table;
    table.AddString("fuzz", text);
    // The key is the part before the first tab, or the whole input without one.
    table.Get(text.substr(0, text.find('\t')));

    Strings bans;
    bans.AddString("", "REPLACE_BAN_WORD\t*");
    bans.AddBanString(text, /*forNick*/ false);
    std::string masked(text);
    bans.ReplaceBanChat(masked);
    if (masked.size() > text.size() || (masked != text && !bans.IsBanChat(text))) std::abort();
    return 0;
}
