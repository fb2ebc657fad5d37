/*
 * Owns the single registry of design tables and fills it, either spread over frames by LoadData or
 * at once by LoadNow. Init must come first and replaces an earlier registry along with its load
 * state. Both ways end in AfterLoadData, which finishes what depends on several tables and then
 * sets loadFinish. The lookups at the end read the loaded tables.
 */
#include "data/Data.h"

#include "data/Dict.h"
#include "data/DictSupportPolice.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/Routine.h"
#include "wire/TimeStamp.h"

using namespace Tolvenmark;

namespace {

/// Writes the load's lines two to an entry.
class LoadLog {
public:
    void Add(const std::string& line) {
        // The first line of a pair waits in pending and the second sends both. After an odd number
        // of lines the last one waits for Flush.
        const bool completesPair = !pending.empty();
        pending += completesPair ? "\n" + line : line;
        if (completesPair) Flush();
    }

    void Flush() {
        if (!pending.empty()) Log::Info("{}", pending);
        pending.clear();
    }

private:
    std::string pending;
};

std::string LoadLine(const Dict& group, const TimeStamp& stopwatch) {
    return fmt::format("Load {} ({}sec, {} lines)", STR::WHITE(group.Name()), STR::YELLOW(stopwatch.ElapsedStr("0.00")),
                       STR::PURPLE(std::to_string(group.GetNumElement())));
}

}  // namespace

void Data::Init(TableSource source) {
    Destroy();
    single = std::make_shared<Data>(std::move(source));
}

void Data::Destroy() {
    single.reset();
    loadFinish = false;
    loadError.clear();
}

Data& Data::Registry() {
    if (!single) throw std::logic_error("The design tables are not loaded");
    return *single;
}

Routine Data::LoadData() {
    // The registry may be destroyed or replaced while this routine waits for a frame. The weak
    // pointer reveals that, and it is tested after each wait, before data or group is touched
    // again. Leaving silently keeps the state of a newer load intact.
    const std::weak_ptr<Data> started = single;
    Data& data = Registry();
    const auto groupCount = static_cast<float>(data.listDict.size());
    LoadLog log;
    try {
        data.dictStaticInfo->LoadData(data.source);
        log.Add("Load " + STR::WHITE("DictStatic"));

        for (size_t done = 0; done < data.listDict.size(); ++done) {
            Dict& group = *data.listDict[done];
            const TimeStamp stopwatch(/*isGameTime*/ false);
            for (bool complete = false; !complete;) {
                complete = group.LoadData(data.source);
                // With 20 groups, three done and the fourth half loaded, this is (3 + 0.5) / 20 =
                // 0.175.
                data.progress = (static_cast<float>(done) + group.GetProgress()) / groupCount;
                co_await NextFrame();
                if (started.expired()) co_return;
            }
            group.AfterLoadData();
            log.Add(LoadLine(group, stopwatch));
            co_await NextFrame();
            if (started.expired()) co_return;
        }
    } catch (const TableError& error) {
        loadError = error.what();
        Log::Error("{}", loadError);
        co_return;
    }
    data.AfterLoadData();
    log.Flush();
    Log::Info("{}", STR::GREEN("Load Dict Complete!"));
}

void Data::LoadNow(TableSource source) {
    // A TableError from the load goes to the caller: loadError stays empty and loadFinish false.
    Init(std::move(source));
    single->LoadTables();
    single->AfterLoadData();
}

void Data::AfterLoadData() {
    // Needs the cars as well as the police table, so it waits until all groups are loaded.
    dictSupportPolice.PaintCars(dictCar);
    progress = 1;
    loadFinish = true;
}

const VInvenSize* Data::GetInvenSize(EInvenType type) {
    // The pointers lead into the registry and last no longer than it does. Types without a size of
    // their own give null.
    switch (type) {
        case EInvenType::Car: return &Static().m_vInvenCarport;
        case EInvenType::Part: return &Static().m_vInvenPart;
        case EInvenType::RacerChip: return &Static().m_vInvenRacerChip;
        default: return nullptr;
    }
}

int32_t Data::GetCarSellGainValue(std::span<const int64_t> carList) {
    int32_t gain = 0;
    for (const int64_t uid : carList)
        if (const auto car = ownedCar ? ownedCar(uid) : nullptr) gain += Registry().GetCarSellPoint(*car);
    return gain;
}
