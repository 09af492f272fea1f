#pragma once
// A small SMTP responder on 127.0.0.1 (a free port) for the problem report's tests. It runs on a
// thread of its own, so a client that blocks the test's thread (libcurl, a child process) is
// still answered.
//
//   LocalMailServer server;                             // accepting, listening at once
//   LocalMailServer refusing(LocalMailServer::Mode::Refuse);  // "554" instead of a greeting
//   LocalMailServer silent(LocalMailServer::Mode::Silent);    // accepts, never says a word
//   server.port(); server.mails(); server.commands();
// It offers neither STARTTLS nor AUTH.

#include <QByteArray>
#include <QList>

#include <atomic>
#include <mutex>
#include <thread>

class LocalMailServer
{
public:
    enum class Mode { Accept, Refuse, Silent };
    struct Mail {
        QByteArray from;              // the MAIL FROM address as sent ("<a@b>"), without parameters
        QList<QByteArray> recipients; // the RCPT TO addresses as sent
        QByteArray data;              // the message between DATA and the final "."
    };

    explicit LocalMailServer(Mode mode = Mode::Accept);
    ~LocalMailServer();
    LocalMailServer(const LocalMailServer &) = delete;
    LocalMailServer &operator=(const LocalMailServer &) = delete;

    bool isListening() const { return m_socket >= 0; }
    quint16 port() const { return m_port; }
    QList<Mail> mails() const;
    // Every command line the clients sent, in order (without the line end).
    QList<QByteArray> commands() const;

private:
    void run();
    void serve(int client);

    Mode m_mode;
    int m_socket = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QList<Mail> m_mails;
    QList<QByteArray> m_commands;
    std::thread m_thread;
};
