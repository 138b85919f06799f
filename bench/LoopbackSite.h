#pragma once

#include <QByteArray>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// An HTTP/1.1 site on 127.0.0.1 for the download timings: one thread per
// connection, connections kept open between requests, every answer sent
// `delayMs` after its request has arrived (a site's think time). HEAD gets
// the head alone.
//
// Written on plain sockets and threads rather than on the test support's
// loopback server: that one answers on the event loop of the thread that
// also runs the download being timed, and would be timed with it.
class LoopbackSite
{
public:
    struct Answer
    {
        QByteArray contentType;
        QByteArray body;
    };
    // Called on the connection's thread with the request's target ("/a/1").
    using Responder = std::function<Answer(const QByteArray &target)>;

    explicit LoopbackSite(Responder responder, int delayMs = 0);
    ~LoopbackSite();
    LoopbackSite(const LoopbackSite &) = delete;
    LoopbackSite &operator=(const LoopbackSite &) = delete;

    int port() const { return m_port; }
    int connections() const { return m_connections; }
    int answers() const { return m_answers; }
    void resetCounts();

private:
    void acceptLoop();
    void serve(int client);

    Responder m_responder;
    int m_delayMs;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_answers{0};
    std::mutex m_mutex;
    std::vector<int> m_clients;
    std::vector<std::thread> m_workers;
    std::thread m_acceptor;
};
