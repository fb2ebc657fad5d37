/*
 * Cuts keyword blocks out of a notice with three pairs of marks, then runs the language and date
 * conversions on it.
 */
#include "data/Parse.h"
#include "data/StrReader.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view notice(reinterpret_cast<const char*>(data), size);
    Log::PrintFrom(LogLevel::Error);

    for (const auto& [start, end] : {std::pair{"Title{", "}"}, {"Port<", ">"}, {"", "}"}}) {
        std::string rest(notice), value;
        // Each hit must shorten the rest, or this would not end.
        for (size_t before = rest.size(); StrReader::Load_Keyword(rest, value, start, end); before = rest.size())
            if (rest.size() >= before || !notice.ends_with(value + end + rest)) std::abort();
    }
    Parse::ConvertKoreanDateToLocal(Parse::ConvertKoreanTimeToLocal(Parse::GetStringByNatLanguage(notice)), true);
    return 0;
}
