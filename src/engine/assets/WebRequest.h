#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

/// An HTTP or HTTPS GET that runs beside the frame loop and is polled from it.
/// Any status but 2xx is an error. Destroying the request abandons it.
class WebRequest {
public:
    enum class Priority { Low, Normal, High };

    struct Options {
        int64_t maxBytes = 16 << 20;  ///< A longer answer fails the request.
        int stallSeconds = 20;        ///< So does this long a time without a byte.
        Priority priority = Priority::Normal;
    };

    explicit WebRequest(std::string url);
    WebRequest(std::string url, Options options);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const;
    bool Failed() const { return !Error().empty(); }
    /// Empty until the request has failed. It never quotes the address, which may hold a credential.
    const std::string& Error() const;
    /// Empty until the request has succeeded.
    const std::string& Body() const;
    int64_t BytesReceived() const;
    /// 0 to 1; stays 0 while the server has not told the length.
    float Progress() const;

    /// For other threads than the main one: blocks until the request is done.
    void Wait() const;
    /// Makes a running request fail soon. Any thread may call it.
    void Abandon();

    /// How many requests, pack downloads among them, are still running. There for tests, to wait for them.
    static int CountUnderWay();
    /// Makes a text safe as a value in an address's query.
    static std::string Escape(std::string_view text);

private:
    struct Transfer;
    std::unique_ptr<Transfer> transfer;
};
