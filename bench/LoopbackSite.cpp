/*
 * Answers HTTP requests on the loopback address from threads of its own. The constructor opens a
 * listening socket and starts the accepting thread, which gives each connection a worker running
 * serve(); a worker goes on answering until its connection ends. Several workers may call the
 * responder at once, so it has to cope with that. The destructor ends the accepting first and the
 * workers after it.
 */
#include "LoopbackSite.h"

#include <QList>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackSite::LoopbackSite(Responder responder, int delayMs)
    : m_responder(std::move(responder))
    , m_delayMs(delayMs)
{
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The zeroed structure leaves the port at 0, which lets the system pick a free one;
    // getsockname() below reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(m_socket, 64) != 0) {
        std::perror("loopback site: listen");
        std::exit(1);
    }
    socklen_t length = sizeof address;
    ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackSite::~LoopbackSite()
{
    m_stopping = true;
    ::shutdown(m_socket, SHUT_RDWR);
    ::close(m_socket);
    // Once the acceptor has ended, neither list can grow. Shutting down the clients then wakes
    // workers waiting in recv(); serve() does not take the mutex, so joining under it cannot
    // deadlock.
    m_acceptor.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const int client : m_clients)
        ::shutdown(client, SHUT_RDWR);
    for (std::thread &worker : m_workers)
        worker.join();
}

// A connection that stays open across a reset is not counted again.
void LoopbackSite::resetCounts()
{
    m_connections = 0;
    m_answers = 0;
}

void LoopbackSite::acceptLoop()
{
    while (!m_stopping) {
        const int client = ::accept(m_socket, nullptr, nullptr);
        if (client < 0)
            return;
        ++m_connections;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_clients.push_back(client);
        m_workers.emplace_back([this, client] { serve(client); });
    }
}

void LoopbackSite::serve(int client)
{
    QByteArray pending;
    char buffer[8192];
    for (;;) {
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            pending.append(buffer, n);
            continue;
        }
        // One recv() may bring part of a request or several, so bytes past the blank line stay in
        // `pending` for the next turn. Only heads are parsed: requests must carry no body.
        const QByteArray head = pending.left(end);
        pending.remove(0, end + 4);
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        if (m_delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_delayMs));
        const Answer answer = m_responder(requestLine.value(1));
        QByteArray bytes = "HTTP/1.1 200 OK\r\nContent-Type: " + answer.contentType
            + "\r\nContent-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
        if (requestLine.value(0) != "HEAD")
            bytes += answer.body;
        // Counted before sending, so a client that holds its answer finds it in the count.
        ++m_answers;
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            // MSG_NOSIGNAL turns a vanished client into an error return instead of a SIGPIPE.
            const ssize_t n = ::send(client, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
        }
    }
    ::close(client);
}
