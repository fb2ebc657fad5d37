/*
 * Turns what one request's work throws into the code for its reply. A refusal passes without a log
 * line; other failures are logged with the request's name.
 */
#include "standin/Refusal.h"

#include "engine/core/Log.h"
#include "standin/Database.h"
#include "wire/VEventBuff.h"

namespace StandIn {

Tolvenmark::VError ResultOf(Tolvenmark::EEventID request, const std::function<void()>& work) {
    try {
        work();
        return eFRET_OK;
    } catch (const Refusal& refusal) {
        // Refusal has no base class, so the std::exception clause below would not catch it.
        return refusal.code;
    } catch (const Tolvenmark::WireError& error) {
        Log::Warning("Stand-in: {} is malformed: {}", EnumName(request), error.what());
        return eFRET_FAILED;
    } catch (const DamagedData& error) {
        Log::Error("Stand-in: {} met damaged data in the database: {}", EnumName(request), error.what());
        return eFRET_DB_EXCEPTION_HANDLED;
    } catch (const DatabaseError& error) {
        Log::Error("Stand-in: the database failed in {}: {}", EnumName(request), error.what());
        return eFRET_DB_EXCEPTION_HANDLED;
    } catch (const std::exception& error) {
        // Clauses are tried in order, so this general one has to stay last.
        Log::Error("Stand-in: {} failed: {}", EnumName(request), error.what());
        return eFRET_FAILED;
    }
}

}  // namespace StandIn
