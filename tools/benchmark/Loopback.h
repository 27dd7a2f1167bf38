#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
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
// It counts the connections, and the bytes that it sends.
class Loopback {
public:
    // One request's connection, on the server's thread.
    class Connection {
    public:
        const std::string& path() const { return path_; }

        // As much as the other end takes: false once it takes no more, or the server stops.
        bool send(std::string_view bytes) {
            constexpr int kPatienceMs = 10;
            while (!bytes.empty() && !server_.stopping_) {
                pollfd writable{socket_, POLLOUT, 0};
                if (poll(&writable, 1, kPatienceMs) <= 0) continue;
                const ssize_t put = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (put <= 0) return false;
                bytes.remove_prefix(static_cast<std::size_t>(put));
                server_.sent += put;
            }
            return bytes.empty();
        }

        // Sends nothing until the other end closes, the server stops, or 20 s have gone.
        void hold() {
            constexpr int kPatienceMs = 10;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!server_.stopping_ && std::chrono::steady_clock::now() < until) {
                pollfd readable{socket_, POLLIN, 0};
                char byte = 0;
                if (poll(&readable, 1, kPatienceMs) > 0 && recv(socket_, &byte, 1, 0) <= 0) {
                    server_.hungUp = true;
                    return;
                }
            }
        }

    private:
        friend Loopback;
        Connection(Loopback& server, int socket, std::string path)
            : server_(server), socket_(socket), path_(std::move(path)) {}

        Loopback& server_;
        int socket_;
        std::string path_;
    };

    // What is done with the connection of a GET: it may send without end, or nothing.
    using Script = std::function<void(Connection&)>;
    // What is sent back, status line and headers and all, for the path that a GET asks for. It may lie.
    using Reply = std::function<std::string(const std::string& path)>;

    explicit Loopback(Script script)
        : script_(std::move(script)), listener_(listenOnLoopback(port_)), thread_([this] { serve(); }) {}

    explicit Loopback(Reply reply)
        : Loopback(Script([reply = std::move(reply)](Connection& connection) {
              connection.send(reply(connection.path()));
          })) {}

    // Each GET answered with the body given for its path. Enough to serve a catalogue.
    explicit Loopback(std::map<std::string, std::string> bodies) : Loopback(answering(std::move(bodies))) {}

    Loopback(const Loopback&) = delete;
    Loopback& operator=(const Loopback&) = delete;
    ~Loopback() {
        stopping_ = true;
        thread_.join();
        close(listener_);
    }

    std::string url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    std::atomic<int> connections = 0;
    std::atomic<long> sent = 0;        // in bytes
    std::atomic<bool> hungUp = false;  // the other end of a connection that was held closed it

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
            ++connections;
            answer(connection);
            close(connection);
        }
    }

    // A client that sends nothing, such as one for FTP that waits to be greeted, is given up after a second.
    void answer(int connection) {
        constexpr int kPatienceMs = 1000;
        std::string request;
        char bytes[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{connection, POLLIN, 0};
            if (poll(&readable, 1, kPatienceMs) <= 0) return;
            const ssize_t got = recv(connection, bytes, sizeof bytes, 0);
            if (got <= 0) return;
            request.append(bytes, static_cast<std::size_t>(got));
        }
        const std::size_t from = request.find(' ') + 1;
        Connection answering(*this, connection, request.substr(from, request.find(' ', from) - from));
        script_(answering);
    }

    Script script_;
    int port_ = 0;  // before the listener, which sets it
    int listener_ = -1;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

}  // namespace benchmark
