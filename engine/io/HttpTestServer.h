// Tests only: a one-connection-at-a-time HTTP/1.1 server on 127.0.0.1, on a port the system
// picks. The handler answers each request path on the connection's socket; the helpers below write
// the usual answers.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>

namespace engine {

// Listens from construction and serves on one worker thread, where the handler runs too, so
// anything it shares with the test must be constant or synchronised. While a handler is busy,
// further connections wait in the listen queue. A handler that blocks for long has to watch
// isStopping, or the destructor waits for it.
class HttpTestServer {
public:
    // Bounds each wait for input, and so how late a waiting loop notices bStop.
    static constexpr int IO_WAIT_MS = 20;
    /// Answers one request on `client`; the server closes the connection afterwards.
    using Handler = std::function<void(int client, const std::string& path)>;

    explicit HttpTestServer(Handler handler) : serve(std::move(handler))
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        static_cast<void>(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr));
        listen(listener, 16);
        socklen_t len = sizeof addr;
        // Binding to port 0 lets the system choose, so the real port is read back for url(). This
        // must precede the thread's start.
        getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        worker = std::thread([this] { acceptLoop(); });
    }
    ~HttpTestServer()
    {
        bStop = true;
        // Joined before the close, so that the worker never uses a listener that is gone.
        worker.join();
        close(listener);
    }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    bool isStopping() const { return bStop; }

    static void send(int client, const std::string& data) { static_cast<void>(trySend(client, data)); }
    /// Sends all of data; false once the client has hung up.
    static bool trySend(int client, const std::string& data)
    {
        std::size_t sent = 0;
        while (sent < data.size()) {
            // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns writing to
            // a closed connection into an error return instead of a SIGPIPE that would end the
            // test process.
            const ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    static std::string head(const std::string& status, std::size_t length)
    {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
    }
    static std::string redirect(const std::string& location)
    {
        return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    /// Waits until the client hangs up or the server stops.
    void holdUntilHangUp(int client) const
    {
        char byte = 0;
        while (!bStop) {
            // Bytes the client still sends are read and dropped; a result of 0 or less means it
            // has gone.
            if (waitReadable(client) && recv(client, &byte, 1, 0) <= 0) {
                return;
            }
        }
    }

private:
    static bool waitReadable(int fd)
    {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, IO_WAIT_MS) > 0;
    }
    void acceptLoop()
    {
        while (!bStop) {
            if (!waitReadable(listener)) {
                continue;
            }
            const int client = accept(listener, nullptr, nullptr);
            if (client >= 0) {
                serve(client, readPath(client));
                close(client);
            }
        }
    }
    // Reads up to the blank line that ends the headers and returns the request target, or an empty
    // string if the client hangs up first.
    std::string readPath(int client) const
    {
        std::string request;
        char buffer[1024];
        while (!bStop && request.find("\r\n\r\n") == std::string::npos) {
            if (!waitReadable(client)) {
                continue;
            }
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return {};
            }
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // In "GET /ok HTTP/1.1" the first space is at 3, so start is 4; the next is at 7, giving
        // the three characters "/ok".
        const std::size_t start = request.find(' ') + 1;
        return request.substr(start, request.find(' ', start) - start);
    }

    Handler serve;
    int listener = -1;
    int port = 0;
    // Written by the destructor's thread and read by the worker, hence atomic.
    std::atomic<bool> bStop{false};
    std::thread worker;
};

} // namespace engine
