/*
 * Writes one entry to the engine log; the header's templates test `enableLog` first.
 */
#include "data/SimpleLog.h"

#include "data/STR.h"
#include "engine/core/Log.h"

void SimpleLog::Write(std::string_view prefix, std::string_view text) {
    ::Log::Info("[{}] {}", STR::GREEN(prefix), text);
}
