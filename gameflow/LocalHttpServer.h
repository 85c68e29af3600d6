// A small HTTP/1.1 file host on 127.0.0.1 for tests: serves bodies by path from a worker thread,
// one connection at a time, on a port the system picks. A path can be set to fail a number of
// times first (status 500), and every path counts its requests.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace gameflow_testing {

class LocalHttpServer {
public:
    LocalHttpServer()
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        static_cast<void>(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr));
        listen(listener, 8);
        socklen_t len = sizeof addr;
        getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        worker = std::thread([this] { acceptLoop(); });
    }
    ~LocalHttpServer()
    {
        bStop = true;
        worker.join();
        close(listener);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// "http://127.0.0.1:PORT"
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }

    void serve(const std::string& path, std::string body)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        routes[path].body = std::move(body);
    }
    /// The next `count` requests of `path` get status 500.
    void failNext(const std::string& path, int count)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        routes[path].failuresLeft = count;
    }
    int requests(const std::string& path)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return routes.contains(path) ? routes[path].requests : 0;
    }

private:
    struct Route {
        std::string body;
        int failuresLeft = 0;
        int requests = 0;
    };

    static constexpr int IO_WAIT_MS = 20;

    bool waitReadable(int fd) const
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
                answer(client, readPath(client));
                close(client);
            }
        }
    }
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
        const std::size_t start = request.find(' ') + 1;
        return request.substr(start, request.find(' ', start) - start);
    }
    static void send(int client, const std::string& data)
    {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            sent += static_cast<std::size_t>(n);
        }
    }
    static std::string response(const std::string& status, const std::string& body)
    {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    void answer(int client, const std::string& path)
    {
        std::string reply;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            auto it = routes.find(path);
            if (it == routes.end()) {
                reply = response("404 Not Found", "not found");
            } else {
                Route& route = it->second;
                ++route.requests;
                if (route.failuresLeft > 0) {
                    --route.failuresLeft;
                    reply = response("500 Internal Server Error", "busy");
                } else {
                    reply = response("200 OK", route.body);
                }
            }
        }
        send(client, reply);
    }

    int listener = -1;
    int port = 0;
    std::thread worker;
    std::atomic<bool> bStop{false};
    std::mutex mutex;
    std::map<std::string, Route> routes;
};

} // namespace gameflow_testing
