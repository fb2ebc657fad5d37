/*
 * Runs each GET on a worker thread of its own, using curl's multi interface so that another thread
 * can interrupt a wait. The worker configures a handle, performs the transfer, records the outcome
 * and then sets `done`. The getters hand out `body` and `error` only once that flag is set, so
 * neither needs a lock, while the byte counts are atomics that can be read meanwhile. Destroying a
 * request abandons the transfer and joins the worker.
 */
#include "engine/assets/WebRequest.h"

#include <curl/curl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/platform/Application.h"

namespace {

constexpr long maxRedirects = 5;
constexpr int lowPriorityNiceness = 10;
constexpr int pollMilliseconds = 1000;

std::atomic<int> requestsUnderWay = 0;
const std::string nothing;

// The local static is initialised once even if several threads make their first request together.
// It must run before a `Transfer` is built, whose `multi` member already calls curl.
void StartCurlOnce() { [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT); }

}  // namespace

/// The worker owns `body` and `error` until it sets `done`.
struct WebRequest::Transfer {
    Transfer(std::string address, Options limits) : url(std::move(address)), options(limits) {
        ++requestsUnderWay;
        // Started in the body, when the members that `Run` uses have been initialised.
        worker = std::thread([this, busy = BusyScope()] { Run(); });
    }

    ~Transfer() {
        Abandon();
        worker.join();
    }

    void Abandon() {
        // The flag goes first: a worker woken before it was set could go back to polling for up to
        // another second.
        abandoned = true;
        curl_multi_wakeup(multi.get());
    }

    void Run();
    void Configure(CURL* easy);
    CURLcode Perform(CURL* easy);
    std::string Describe(CURLcode code, long status) const;
    size_t Receive(std::string_view chunk);

    const std::string url;
    const Options options;
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), curl_multi_cleanup};
    std::string body;
    std::string error;
    bool tooLong = false;
    std::atomic<int64_t> received = 0;
    std::atomic<int64_t> expected = 0;
    std::atomic<bool> abandoned = false;
    std::atomic<bool> done = false;
    std::thread worker;
};

void WebRequest::Transfer::Run() {
    // On Linux a thread id here lowers the priority of this thread alone.
    if (options.priority == Priority::Low) setpriority(PRIO_PROCESS, gettid(), lowPriorityNiceness);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
    Configure(easy.get());
    const CURLcode code = Perform(easy.get());
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    error = Describe(code, status);
    if (!error.empty()) body.clear();
    // Counted down before `done` is set, so whoever sees the request done finds it gone from the
    // count.
    --requestsUnderWay;
    done = true;
    done.notify_all();
}

void WebRequest::Transfer::Configure(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Addresses come from servers: none may name a local file.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Keeps curl from using signals for timeouts, which does not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options.stallSeconds));
    // Fewer than 1 byte a second, held for `stallSeconds`, fails the transfer.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.stallSeconds));
    // This can refuse an answer by its announced length; `Receive` also counts the bytes that
    // come, for answers that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // The plus makes the lambda a plain function pointer, which a variadic call needs. Curl's
    // unnamed size argument is always 1, so `count` is in bytes.
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t count, void* self) {
            return static_cast<Transfer*>(self)->Receive({data, count});
        });
}

CURLcode WebRequest::Transfer::Perform(CURL* easy) {
    curl_multi_add_handle(multi.get(), easy);
    int running = 1;
    while (!abandoned && curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0) {
        curl_off_t length = 0;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // Curl gives -1 while the length is unknown, which `Progress` reports as 0.
        expected = length;
        curl_multi_poll(multi.get(), nullptr, 0, pollMilliseconds, nullptr);
    }
    int queued = 0;
    const CURLMsg* message = curl_multi_info_read(multi.get(), &queued);
    // No message means that the loop stopped early, so an abandoned transfer gets an error code.
    // The result is copied before the handle is removed, which invalidates the message.
    const CURLcode code = message ? message->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi.get(), easy);
    return code;
}

std::string WebRequest::Transfer::Describe(CURLcode code, long status) const {
    // Tested before the code, because a chunk refused by `Receive` reaches here as a mere write
    // error.
    if (tooLong || code == CURLE_FILESIZE_EXCEEDED)
        return fmt::format("the answer is longer than {} bytes", options.maxBytes);
    if (code != CURLE_OK) return curl_easy_strerror(code);
    return status / 100 == 2 ? "" : fmt::format("HTTP status {}", status);
}

size_t WebRequest::Transfer::Receive(std::string_view chunk) {
    tooLong = std::ssize(body) + std::ssize(chunk) > options.maxBytes;
    // Taking fewer bytes than were offered makes curl end the transfer. An answer of exactly
    // `maxBytes` still passes.
    if (tooLong) return 0;
    body += chunk;
    received = std::ssize(body);
    return chunk.size();
}

WebRequest::WebRequest(std::string url) : WebRequest(std::move(url), Options{}) {}

WebRequest::WebRequest(std::string url, Options options) {
    StartCurlOnce();
    transfer = std::make_unique<Transfer>(std::move(url), options);
}

WebRequest::~WebRequest() = default;

bool WebRequest::IsDone() const { return transfer->done; }
const std::string& WebRequest::Error() const { return IsDone() ? transfer->error : nothing; }
const std::string& WebRequest::Body() const { return IsDone() ? transfer->body : nothing; }
int64_t WebRequest::BytesReceived() const { return transfer->received; }
void WebRequest::Wait() const { transfer->done.wait(false); }
void WebRequest::Abandon() { transfer->Abandon(); }
int WebRequest::CountUnderWay() { return requestsUnderWay; }

float WebRequest::Progress() const {
    if (IsDone()) return 1;
    const int64_t expected = transfer->expected;
    return expected > 0 ? std::min(1.f, static_cast<float>(BytesReceived()) / static_cast<float>(expected)) : 0;
}

std::string WebRequest::Escape(std::string_view text) {
    std::string escaped;
    // Unsigned, as `std::isalnum` is undefined for negative values. Each byte is escaped by
    // itself: a space becomes %20, and a two-byte UTF-8 letter becomes two escapes.
    for (const unsigned char letter : text) {
        const bool plain = std::isalnum(letter) || std::string_view("-._~").find(letter) != std::string_view::npos;
        escaped += plain ? std::string(1, letter) : fmt::format("%{:02X}", letter);
    }
    return escaped;
}
