#include "local_mail_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

void SendAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

} // namespace

LocalMailServer::LocalMailServer(Mode mode) : m_mode(mode)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return;
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(fd);
        return;
    }
    m_socket = fd;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

LocalMailServer::~LocalMailServer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        ::close(m_socket);
}

QList<LocalMailServer::Mail> LocalMailServer::mails() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mails;
}

QList<QByteArray> LocalMailServer::commands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

void LocalMailServer::run()
{
    while (!m_stop) {
        pollfd p{m_socket, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const int client = ::accept(m_socket, nullptr, nullptr);
        if (client < 0)
            continue;
        serve(client);
        ::close(client);
    }
}

void LocalMailServer::serve(int client)
{
    if (m_mode == Mode::Refuse)
        SendAll(client, "554 5.3.2 Service not available\r\n");
    else if (m_mode == Mode::Accept)
        SendAll(client, "220 127.0.0.1 ESMTP test\r\n");
    QByteArray buffer;
    Mail mail;
    bool inData = false;
    while (!m_stop) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char chunk[4096];
        const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
        if (n <= 0)
            return;
        buffer.append(chunk, qsizetype(n));
        if (m_mode == Mode::Silent)
            continue;
        for (;;) {
            if (inData) {
                const qsizetype end = buffer.indexOf("\r\n.\r\n");
                if (end < 0)
                    break;
                mail.data = buffer.left(end + 2);
                buffer.remove(0, end + 5);
                inData = false;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_mails.append(mail);
                }
                mail = Mail();
                SendAll(client, "250 2.0.0 Ok: queued\r\n");
                continue;
            }
            const qsizetype eol = buffer.indexOf("\r\n");
            if (eol < 0)
                break;
            const QByteArray line = buffer.left(eol);
            buffer.remove(0, eol + 2);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_commands.append(line);
            }
            const QByteArray verb = line.left(4).toUpper();
            if (verb == "QUIT") {
                SendAll(client, "221 2.0.0 Bye\r\n");
                return;
            }
            if (m_mode == Mode::Refuse) {
                SendAll(client, "554 5.3.2 Service not available\r\n");
            } else if (verb == "EHLO") {
                SendAll(client, "250-127.0.0.1\r\n250-8BITMIME\r\n250 SIZE 10485760\r\n");
            } else if (verb == "HELO" || verb == "RSET" || verb == "NOOP") {
                SendAll(client, "250 2.0.0 Ok\r\n");
            } else if (verb == "MAIL") {
                // The address without the parameters ("SIZE=...").
                mail.from = line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0);
                SendAll(client, "250 2.1.0 Ok\r\n");
            } else if (verb == "RCPT") {
                mail.recipients.append(line.mid(line.indexOf(':') + 1).trimmed());
                SendAll(client, "250 2.1.5 Ok\r\n");
            } else if (verb == "DATA") {
                inData = true;
                SendAll(client, "354 End data with <CR><LF>.<CR><LF>\r\n");
            } else {
                SendAll(client, "502 5.5.2 Command not recognized\r\n");
            }
        }
    }
}
