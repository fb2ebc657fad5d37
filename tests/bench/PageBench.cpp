#include <benchmark/benchmark.h>

#include "startup/AssetMgr.h"
#include "support/WorldTest.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"

namespace {

/// From the call to the end of the box's first frame, GL aside.
void MessageBoxOpens(benchmark::State& state) {
    World::Reset();
    AssetMgr::LoadLocal();
    WorldTest::Spawn("Manager: {use: kit/Screen, +PageMgr: {}}");
    for (auto _ : state) {
        const auto box = PageMgr::Add<PageMsgBox>();
        box->SetYesNo("UI_0001", "UI_0002", {});
        WorldTest::Step();
        state.PauseTiming();
        DestroyImmediate(box->Owner());
        WorldTest::Step();
        state.ResumeTiming();
    }
    World::Reset();
}
BENCHMARK(MessageBoxOpens);

}  // namespace
