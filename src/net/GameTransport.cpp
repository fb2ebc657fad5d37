/*
 * Carries one request over a new TCP connection and waits for one reply packet. Exchange leads the
 * way: connect with retries, send everything, read chunks until a packet is whole, close. Beneath
 * it, Socket starts an asynchronous operation and runs its io_context until that ends or the
 * time-out passes, which makes each call blocking. Socket errors travel as exceptions up to
 * TryConnect, Send and Receive, which log them and report failure. Another thread steps in only
 * through the atomic stop flag and a Close posted to the io_context.
 */
#include "net/GameTransport.h"

#include <algorithm>
#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <thread>

#include "engine/core/Log.h"

namespace Tolvenmark {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t readChunkBytes = 2048;
constexpr auto pauseAfterSend = 1ms;

}  // namespace

/// Blocking socket calls with time-outs. They throw std::system_error.
class GameTransport::Socket {
public:
    void Connect(const asio::ip::tcp::endpoint& server, std::chrono::milliseconds timeout) {
        // A retry must not reuse the socket of a failed attempt. Once closed, async_connect opens
        // it again for the address family of the server.
        Close();
        Await(timeout,
              [&](auto done) { socket.async_connect(server, [done](asio::error_code error) { done(error, 0); }); });
    }

    std::size_t SendSome(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout) {
        return Await(timeout,
                     [&](auto done) { socket.async_write_some(asio::buffer(bytes.data(), bytes.size()), done); });
    }

    /// 0 once the server has closed the connection.
    std::size_t ReadSome(std::span<std::uint8_t> into, std::chrono::milliseconds timeout) {
        return Await(timeout, [&](auto done) { socket.async_read_some(asio::buffer(into.data(), into.size()), done); });
    }

    void Close() {
        asio::error_code notConnected, error;
        // Shutting down a socket that was never connected fails, which is expected here, so that
        // error is dropped and only the one from close is logged.
        socket.shutdown(asio::socket_base::shutdown_both, notConnected);
        if (socket.close(error)) Log::Error("VTCPServer SocketClose Exception : {}", error.message());
    }

    void Abort() {
        // Posted rather than called, so that the socket is closed on the thread that runs the
        // io_context. The pending operation then ends with an error and Await throws.
        asio::post(io, [this] { Close(); });
    }

private:
    template <class Begin>
    std::size_t Await(std::chrono::milliseconds timeout, Begin begin) {
        std::optional<asio::error_code> outcome;
        std::size_t count = 0;
        begin([&](asio::error_code error, std::size_t transferred) {
            outcome = error;
            count = transferred;
        });
        // An io_context that has run out of work stays stopped, and without a restart run_for
        // would return at once.
        io.restart();
        io.run_for(timeout);
        if (!outcome) {
            Close();
            io.restart();
            io.run();  // the cancelled operation still points at this frame
            throw std::system_error(std::make_error_code(std::errc::timed_out));
        }
        // End of file isn't an error here: it returns a count of 0, by which Receive knows that
        // the server closed the connection.
        if (*outcome && *outcome != asio::error::eof) throw std::system_error(*outcome);
        return count;
    }

    // Must stay declared before the socket, which is built on it and has to be destroyed first.
    asio::io_context io{1};
    asio::ip::tcp::socket socket{io};
};

GameTransport::GameTransport(Timeouts timeouts) : timeouts(timeouts), m_socClient(std::make_unique<Socket>()) {}
GameTransport::~GameTransport() = default;

void GameTransport::Abort() {
    // Stopping comes first; otherwise Connect could answer the aborted attempt with a new one.
    Stop();
    m_socClient->Abort();
}

std::optional<GameReply> GameTransport::Exchange(const Endpoint& server, GameRequest request) {
    reached = Connect(server);
    // The clock starts after connecting. With the default times, seven attempts of 3 seconds may
    // pass before the 30 seconds begin.
    deadline = std::chrono::steady_clock::now() + timeouts.request;
    std::optional<GameReply> reply = reached && Send(request) ? Receive() : std::nullopt;
    m_socClient->Close();
    return reply;
}

bool GameTransport::Connect(const Endpoint& server) {
    for (int attempt = 0; attempt < connectAttempts && !stopped; ++attempt)
        if (TryConnect(server)) return true;
    return false;
}

bool GameTransport::TryConnect(const Endpoint& server) {
    if (server.address.empty()) {
        Log::Error("Connect Exception : no server has been selected");
        return false;
    }
    Log::Info("IP Connect : {} | {} | {}", server.Family(), server.address, server.port);
    try {
        m_socClient->Connect({asio::ip::make_address(server.address), server.port}, timeouts.connect);
        return true;
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::timed_out)
            Log::Error("Connect Time out ");
        else
            Log::Error("OnConnectResult Exception : {}", error.what());
        return false;
    }
}

bool GameTransport::Send(GameRequest& request) {
    const ByteList packet = request.Encode();
    try {
        for (std::span rest(packet); !rest.empty(); std::this_thread::sleep_for(pauseAfterSend))
            rest = rest.subspan(m_socClient->SendSome(rest, NextTimeout()));
        return true;
    } catch (const std::system_error& error) {
        Log::Error("Send Ex ({})  : {}", request.accountUID, error.what());
        return false;
    }
}

std::chrono::milliseconds GameTransport::NextTimeout() const {
    using std::chrono::milliseconds;
    // Rounded up, so that 0.4 ms left gives a wait of 1 ms rather than counting as expired.
    const auto left = std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left <= milliseconds::zero()) throw std::system_error(std::make_error_code(std::errc::timed_out));
    return std::min(left, timeouts.transfer);
}

std::optional<GameReply> GameTransport::Receive() try {
    PacketCutter cutter = PacketCutter::ForGameServer();
    std::array<std::uint8_t, readChunkBytes> chunk;
    while (const std::size_t count = m_socClient->ReadSome(chunk, NextTimeout())) {
        cutter.Append(std::span(chunk).first(count));
        const auto packet = cutter.Next();
        // A packet may arrive in pieces: one of 5000 bytes needs at least three reads of 2048.
        if (!packet) continue;
        GameReply reply = GameReply::Decode(*packet);
        if (!reply.event.m_vBuff.IsCompress()) return reply;
        Log::Error("Decompress fail : {}", EnumName(reply.event.m_eEventID));
        return std::nullopt;
    }
    Log::Info("Server connect EXIT");
    return std::nullopt;
} catch (const std::runtime_error& error) {
    Log::Error("Receive Ex : {}", error.what());
    return std::nullopt;
}

}  // namespace Tolvenmark
