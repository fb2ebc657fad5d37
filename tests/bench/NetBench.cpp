#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "net/Endpoint.h"
#include "net/RequestQueue.h"
#include "net/ScriptedPeer.h"

namespace Tolvenmark {
namespace {

/// Each request is pushed just after a tick, so this is the longest wait that the thread imposes.
void NetRequestRoundTrip(benchmark::State& state) {
    UseTestKeys();
    Log::PrintFrom(LogLevel::Warning);
    PeerSocket listener = PeerSocket::Listen();
    RequestQueue queue;
    queue.SetServer({"127.0.0.1", listener.Port()});
    const ByteList loginReply = GameReply{VEvent::Of(EEventID::eAccountLogin_ACK, FullGarage())}.Encode();
    for (auto _ : state) {
        try {
            queue.Push(VEvent(EEventID::eAccountLogin_REQ));
            PeerSocket connection = listener.Accept();
            connection.ReadPacket();
            connection.Write(loginReply);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
        if (!Eventually([&] { return queue.HasOutcome(); }) || !queue.TakeOutcome().reply) {
            state.SkipWithError("No reply");
            break;
        }
        // As the game's own client does once it has taken a login's code: until then the queue holds the next request.
        queue.LoginApplied();
    }
}

BENCHMARK(NetRequestRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
}  // namespace Tolvenmark
