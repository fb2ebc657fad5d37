// How often the game sent a request to its server, as its log tells of each.

#include <map>
#include <memory>
#include <mutex>

#include "data/STR.h"
#include "playtest/Playtest.h"

namespace {

constexpr std::string_view sentMark = "[SEND] ";

/// Counts the log's lines of sent requests, by the text that names each; the log may be written from any thread.
class SentRequests {
public:
    void Watch() {
        if (!tap)
            tap = std::make_unique<Log::Tap>([this](LogLevel, std::string_view line) {
                if (!line.starts_with(sentMark)) return;
                const std::scoped_lock lock(guard);
                ++counts[std::string(line.substr(sentMark.size()))];
            });
        const std::scoped_lock lock(guard);
        counts.clear();
    }
    bool Watching() const { return tap != nullptr; }
    int Take(const std::string& request) {
        const std::scoped_lock lock(guard);
        return static_cast<int>(std::exchange(counts[STR::WHITE(request)], 0));
    }
    int Count(const std::string& request) {
        const std::scoped_lock lock(guard);
        return counts[STR::WHITE(request)];
    }

private:
    std::mutex guard;
    std::map<std::string, int> counts;
    std::unique_ptr<Log::Tap> tap;
};

SentRequests& Sent() {
    static SentRequests sent;
    return sent;
}

/// From here on counts the requests that the game sends.
void WatchSent(Playtest&, const Step&) { Sent().Watch(); }

/// Just that many of the request since it was watched or last counted; it waits while there are fewer.
void ExpectSent(Playtest& play, const Step& step) {
    if (!Sent().Watching()) throw StepFailure("watch-sent must come first");
    const std::string& request = step.Word(0);
    const int expected = static_cast<int>(step.Number(1));
    play.Retry([&] {
        if (Sent().Count(request) < expected)
            throw StepFailure(fmt::format("{} was sent {} times", request, Sent().Count(request)));
    });
    if (const int sent = Sent().Take(request); sent != expected)
        throw StepFailure(fmt::format("{} was sent {} times", request, sent));
}

const StepKind watchSent("watch-sent", 0, 0, WatchSent);
const StepKind expectSent("expect-sent REQUEST COUNT", 2, 2, ExpectSent);

}  // namespace
