// A small HTTP/1.1 file host on 127.0.0.1 for tests, on the engine's test server: serves bodies by
// path, one connection at a time, on a port the system picks; other paths get status 404. A path
// can be set to fail a number of times first (status 500), and every path counts its requests,
// the missing ones too.
#pragma once

#include "engine/io/HttpTestServer.h"

#include <map>
#include <mutex>
#include <string>

namespace gameflow_testing {

class LocalHttpServer {
public:
    /// "http://127.0.0.1:PORT"
    std::string base() const { return server.url(""); }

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
        const auto it = counts.find(path);
        return it != counts.end() ? it->second : 0;
    }

private:
    struct Route {
        std::string body;
        int failuresLeft = 0;
    };

    static std::string response(const std::string& status, const std::string& body)
    {
        return engine::HttpTestServer::head(status, body.size()) + body;
    }
    void answer(int client, const std::string& path)
    {
        std::string reply;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            ++counts[path];
            auto it = routes.find(path);
            if (it == routes.end()) {
                reply = response("404 Not Found", "not found");
            } else {
                Route& route = it->second;
                if (route.failuresLeft > 0) {
                    --route.failuresLeft;
                    reply = response("500 Internal Server Error", "busy");
                } else {
                    reply = response("200 OK", route.body);
                }
            }
        }
        engine::HttpTestServer::send(client, reply);
    }

    std::mutex mutex;
    std::map<std::string, Route> routes;
    std::map<std::string, int> counts;
    // Last, so it starts after the routes exist and stops before they go.
    engine::HttpTestServer server{[this](int client, const std::string& path) { answer(client, path); }};
};

} // namespace gameflow_testing
