/*
 * Runs one client's TCP connection and UDP channel on a single thread that serves an asio
 * io_context. Apart from ending the thread, the public calls just post work to it, so the
 * connection's state belongs to that thread and needs no lock. Connect closes the current
 * connection and puts a new one in its place, and the listener hears of events on that same
 * thread, marked with the attempt. TCP bytes that the socket will not take yet wait in a buffer,
 * whereas datagrams are sent at once or dropped.
 */
#include "net/RealTimeSockets.h"

#include <array>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <thread>

namespace Tolvenmark {
namespace {

using asio::ip::tcp;
using asio::ip::udp;

constexpr int socketBufferBytes = 8192;
// UDP's 16-bit length field keeps a datagram below this size, so none is cut short.
constexpr std::size_t largestDatagramBytes = 65536;
constexpr std::chrono::milliseconds sendTimeout(3000);

}  // namespace

/// One attempt's sockets. Pending operations keep it alive; once closed it tells the listener nothing more.
class RealTimeSockets::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(asio::io_context& io, Listener& listener, Attempt attempt)
        : listener(listener), attempt(attempt), m_socClient(io), m_socUDP(io), stallTimer(io) {}

    void Connect(const Endpoint& server) {
        asio::error_code error;
        // Takes a numeric address; a host name fails here and is reported as a failed connect.
        const tcp::endpoint target(asio::ip::make_address(server.address, error), server.port);
        if (error) return OnConnect(error);
        m_ipUDPServer.address(target.address());
        m_socClient.async_connect(target,
                                  [self = shared_from_this()](asio::error_code result) { self->OnConnect(result); });
    }

    void Send(const ByteList& frame) {
        // Bytes left over mean that a wait for the socket is pending and will flush these too;
        // another Flush would start a second wait. If 60 of 100 bytes went out, a new frame of 20
        // just turns the waiting 40 into 60.
        const bool idle = unsent.empty();
        unsent.insert(unsent.end(), frame.begin(), frame.end());
        if (idle) Flush();
    }

    void OpenUDP(std::uint16_t serverPort) {
        if (closed) return;
        m_ipUDPServer.port(serverPort);
        asio::error_code error;
        // Stops at the first step that fails. Port 0 lets the system choose the local port, and
        // non-blocking mode keeps send_to from holding up the thread. A channel that is already
        // open must be closed first, or open fails.
        if (m_socUDP.open(m_ipUDPServer.protocol(), error) || m_socUDP.bind({m_ipUDPServer.protocol(), 0}, error) ||
            m_socUDP.non_blocking(true, error))
            return LoseUDP("StartUDP Ex", error);
        ReceiveDatagram();
    }

    void SendDatagram(const ByteList& datagram) {
        if (!m_socUDP.is_open()) return;
        asio::error_code error;
        m_socUDP.send_to(asio::buffer(datagram), m_ipUDPServer, 0, error);
        // A full send buffer only loses this datagram, as the network might have.
        if (error && error != asio::error::would_block) LoseUDP("UDPBeginSend", error);
    }

    void CloseUDP() {
        asio::error_code ignored;
        m_socUDP.close(ignored);
    }

    void Close() {
        // Handlers that are already queued cannot be cancelled; they find this flag and stop. The
        // errors ignored below allow closing twice or before connecting.
        closed = true;
        asio::error_code ignored;
        m_socClient.shutdown(tcp::socket::shutdown_both, ignored);
        m_socClient.close(ignored);
        stallTimer.cancel();
        CloseUDP();
    }

private:
    void OnConnect(asio::error_code error) {
        // A connect still pending when the connection closed gets its answer all the same, as a
        // failure.
        if (closed) return listener.OnConnectResult(attempt, false, "closed");
        if (!error) error = Configure();
        if (error) Close();
        // The listener hears this before the first read starts, so no bytes can arrive ahead of
        // the result.
        listener.OnConnectResult(attempt, !error, error.message());
        if (!error) BeginReceive();
    }

    asio::error_code Configure() {
        asio::error_code error;
        if (m_socClient.set_option(tcp::no_delay(true), error) ||
            m_socClient.set_option(tcp::socket::receive_buffer_size(socketBufferBytes), error) ||
            m_socClient.set_option(tcp::socket::send_buffer_size(socketBufferBytes), error))
            return error;
        // Flush relies on this: write_some then returns would_block instead of holding up the
        // thread.
        return m_socClient.non_blocking(true, error);
    }

    void BeginReceive() {
        m_socClient.async_read_some(asio::buffer(m_arReveiceBuff),
                                    [this, self = shared_from_this()](asio::error_code error, std::size_t count) {
                                        if (closed) return;
                                        if (error) return Lose("OnReceive EndReceive Ex", error);
                                        // These bytes are whatever part of the stream has arrived,
                                        // up to 8192, regardless of frames. The next read
                                        // overwrites them, so the listener must use or copy them
                                        // before it returns.
                                        listener.OnReceive(attempt, std::span(m_arReveiceBuff).first(count));
                                        BeginReceive();
                                    });
    }

    /// Writes what the socket takes now, and comes back for the rest.
    void Flush() {
        if (closed) return;
        asio::error_code error;
        const std::size_t sent = m_socClient.write_some(asio::buffer(unsent), error);
        if (error && error != asio::error::would_block) return Lose("OnSend EndReceive Ex", error);
        unsent.erase(unsent.begin(), unsent.begin() + sent);
        if (unsent.empty()) return;

        // Started anew after a write that leaves a rest, so it limits the wait for the socket, not
        // the time for the whole buffer.
        stallTimer.expires_after(sendTimeout);
        stallTimer.async_wait([self = shared_from_this()](asio::error_code cancelled) {
            if (!cancelled) self->Lose("OnSend EndReceive Ex", asio::error::timed_out);
        });
        m_socClient.async_wait(tcp::socket::wait_write, [self = shared_from_this()](asio::error_code) {
            self->stallTimer.cancel();
            self->Flush();
        });
    }

    void ReceiveDatagram() {
        m_socUDP.async_receive_from(asio::buffer(datagramBuffer), m_ipSourceUDP,
                                    [this, self = shared_from_this()](asio::error_code error, std::size_t count) {
                                        if (error == asio::error::operation_aborted || !m_socUDP.is_open()) return;
                                        if (error) return LoseUDP("OnUDPReceive EndReceive ex", error);
                                        if (m_ipSourceUDP == m_ipUDPServer)
                                            listener.OnUDPReceive(attempt, std::span(datagramBuffer).first(count));
                                        ReceiveDatagram();
                                    });
    }

    void Lose(std::string_view where, asio::error_code error) {
        // A broken connection can fail both a read and a write; the first closes it, so the
        // listener is told once.
        if (closed) return;
        Close();
        listener.OnConnectionLost(attempt, where, error == asio::error::eof ? "" : error.message());
    }

    void LoseUDP(std::string_view where, asio::error_code error) {
        CloseUDP();
        listener.OnUDPLost(attempt, where, error.message());
    }

    Listener& listener;
    const Attempt attempt;
    bool closed = false;
    tcp::socket m_socClient;
    udp::socket m_socUDP;
    udp::endpoint m_ipUDPServer, m_ipSourceUDP;
    asio::steady_timer stallTimer;
    ByteList unsent;
    std::array<std::uint8_t, socketBufferBytes> m_arReveiceBuff;
    std::array<std::uint8_t, largestDatagramBytes> datagramBuffer;
};

// Members are built in this order and destroyed in reverse: the thread comes last because it runs
// io at once, and the connection goes before the io that its sockets belong to.
struct RealTimeSockets::Worker {
    Listener& listener;
    // No hint of one thread: that would let a connect from the game overtake a close that this thread posted earlier.
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{io.get_executor()};
    std::shared_ptr<Connection> connection;  // the thread's own
    std::jthread thread{[this] { io.run(); }};
};

RealTimeSockets::RealTimeSockets(Listener& listener) : worker(new Worker{listener}) {}

RealTimeSockets::~RealTimeSockets() { EndThread(); }

void RealTimeSockets::EndThread() {
    if (!worker->thread.joinable()) return;
    Close();
    // The close posted above still runs; with the guard gone, run() returns once the handlers are
    // done, and without this the join would never end. The listener must not call EndThread, as
    // the thread cannot join itself.
    worker->keepRunning.reset();
    worker->thread.join();
}

template <class Action>
void RealTimeSockets::WithConnection(Action action) {
    asio::post(worker->io, [this, action = std::move(action)] {
        // The connection is looked up when the work runs, not when it is posted; before the first
        // Connect there is none and the work is dropped.
        if (worker->connection) action(*worker->connection);
    });
}

void RealTimeSockets::Connect(Attempt attempt, Endpoint server) {
    Close();
    asio::post(worker->io, [this, attempt, server = std::move(server)] {
        // The old connection lives on until its aborted handlers have run, since they hold it too.
        worker->connection = std::make_shared<Connection>(worker->io, worker->listener, attempt);
        worker->connection->Connect(server);
    });
}

void RealTimeSockets::Send(ByteList frame) {
    WithConnection([frame = std::move(frame)](Connection& connection) { connection.Send(frame); });
}

void RealTimeSockets::OpenUDP(std::uint16_t serverPort) {
    WithConnection([serverPort](Connection& connection) { connection.OpenUDP(serverPort); });
}

void RealTimeSockets::SendDatagram(ByteList datagram) {
    WithConnection([datagram = std::move(datagram)](Connection& connection) { connection.SendDatagram(datagram); });
}

void RealTimeSockets::CloseUDP() { WithConnection(std::mem_fn(&Connection::CloseUDP)); }
void RealTimeSockets::Close() { WithConnection(std::mem_fn(&Connection::Close)); }

}  // namespace Tolvenmark
