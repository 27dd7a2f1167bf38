#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace benchmark {

// A socket that listens on this machine, at a port that the system chooses and that this gives.
inline int listenOnLoopback(int& port) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* general = reinterpret_cast<sockaddr*>(&address);
    if (listener < 0 || bind(listener, general, length) != 0 || listen(listener, 16) != 0 ||
        getsockname(listener, general, &length) != 0) {
        throw std::runtime_error("can't serve on this machine");
    }
    port = ntohs(address.sin_port);
    return listener;
}

// A web server on this machine that answers one connection at a time, and closes each after its answer.
class Loopback {
public:
    // What is sent back, status line and headers and all, for the path that a GET asks for. It may lie.
    using Reply = std::function<std::string(const std::string& path)>;

    explicit Loopback(Reply reply)
        : reply_(std::move(reply)), listener_(listenOnLoopback(port_)), thread_([this] { serve(); }) {}

    // Each GET answered with the body given for its path. Enough to serve a catalogue.
    explicit Loopback(std::map<std::string, std::string> bodies) : Loopback(answering(std::move(bodies))) {}

    Loopback(const Loopback&) = delete;
    Loopback& operator=(const Loopback&) = delete;
    ~Loopback() {
        stopping_ = true;
        thread_.join();
        close(listener_);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    static Reply answering(std::map<std::string, std::string> bodies) {
        return [bodies = std::move(bodies)](const std::string& path) {
            const auto found = bodies.find(path);
            const std::string body = found == bodies.end() ? "" : found->second;
            return std::string(found == bodies.end() ? "HTTP/1.1 404 Not Found" : "HTTP/1.1 200 OK") +
                   "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                   body;
        };
    }

    void serve() {
        constexpr int kPatienceMs = 20;
        while (!stopping_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, kPatienceMs) <= 0) continue;
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            answer(connection);
            close(connection);
        }
    }

    void answer(int connection) const {
        std::string request;
        char bytes[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = recv(connection, bytes, sizeof bytes, 0);
            if (got <= 0) return;
            request.append(bytes, static_cast<std::size_t>(got));
        }
        const std::size_t from = request.find(' ') + 1;
        const std::string reply = reply_(request.substr(from, request.find(' ', from) - from));
        for (std::size_t sent = 0; sent < reply.size();) {
            const ssize_t put = send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) return;
            sent += static_cast<std::size_t>(put);
        }
    }

    Reply reply_;
    int port_ = 0;  // before the listener, which sets it
    int listener_ = -1;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

}  // namespace benchmark
