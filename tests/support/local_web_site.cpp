#include "local_web_site.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    default: return "Status";
    }
}

QString normalised(const QString &path)
{
    QString p = path;
    while (p.startsWith(u'/'))
        p.remove(0, 1);
    return p;
}
} // namespace

LocalWebSite::LocalWebSite() : m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &LocalWebSite::onConnection);
    m_server->listen(QHostAddress::LocalHost, 0);
}

LocalWebSite::~LocalWebSite()
{
    for (auto it = m_buffers.begin(); it != m_buffers.end(); ++it) {
        it.key()->disconnect(this);
        it.key()->abort();
    }
}

bool LocalWebSite::isListening() const { return m_server->isListening(); }

quint16 LocalWebSite::port() const { return m_server->serverPort(); }

QString LocalWebSite::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port()); }

void LocalWebSite::setFile(const QString &path, const QByteArray &body, const QByteArray &contentType)
{
    m_answers.insert(normalised(path), Answer{200, body, contentType, false});
}

void LocalWebSite::setStatus(const QString &path, int status, const QByteArray &body)
{
    m_answers.insert(normalised(path), Answer{status, body, QByteArrayLiteral("text/plain"), false});
}

void LocalWebSite::setHanging(const QString &path)
{
    m_answers.insert(normalised(path), Answer{0, {}, {}, true});
}

void LocalWebSite::clear()
{
    m_answers.clear();
    m_requests.clear();
    m_hangAll = false;
    m_proxyAllowed = true;
}

int LocalWebSite::proxyRequests() const
{
    int n = 0;
    for (const auto &r : m_requests)
        n += r.viaProxy ? 1 : 0;
    return n;
}

QStringList LocalWebSite::requestedPaths() const
{
    QStringList list;
    for (const auto &r : m_requests)
        list << r.path;
    return list;
}

void LocalWebSite::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void LocalWebSite::onReadable(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // Requests of this client are GETs without a body; a keep-alive connection may send several.
    for (;;) {
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        buffer.remove(0, end + 4);

        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = QString::fromLatin1(first.value(0));
        request.target = QString::fromLatin1(first.value(1));
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const int colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(QString::fromLatin1(line.left(colon)).trimmed().toLower(),
                                       QString::fromLatin1(line.mid(colon + 1)).trimmed());
        }
        request.host = request.headers.value(QStringLiteral("host"));
        QUrl url(request.target);
        if (request.target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
            request.viaProxy = true;
            request.host = url.authority();
        }
        request.path = normalised(url.path());
        m_requests.append(request);
        answer(socket, request);
    }
}

void LocalWebSite::answer(QTcpSocket *socket, const Request &request)
{
    Answer a;
    if (request.viaProxy && !m_proxyAllowed) {
        a = Answer{403, QByteArrayLiteral("no proxy here"), QByteArrayLiteral("text/plain"), false};
    } else if (m_hangAll) {
        a.hang = true;
    } else if (request.method != QLatin1String("GET") && request.method != QLatin1String("HEAD")) {
        a = Answer{405, {}, QByteArrayLiteral("text/plain"), false};
    } else if (m_answers.contains(request.path)) {
        a = m_answers.value(request.path);
    } else {
        a = Answer{404, QByteArrayLiteral("<html><body>404 Not Found</body></html>"),
                   QByteArrayLiteral("text/html"), false};
    }
    if (a.hang)
        return; // the connection stays open without an answer
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
    out += "Content-Type: " + (a.contentType.isEmpty() ? QByteArrayLiteral("text/plain") : a.contentType) + "\r\n";
    out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    out += "Connection: keep-alive\r\n\r\n";
    if (request.method != QLatin1String("HEAD"))
        out += a.body;
    socket->write(out);
    socket->flush();
}
