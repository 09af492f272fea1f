#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (a free port) standing in for the product web site in tests.
// It runs on the test's own thread: the client's waiting event loop serves it too.
//
//   LocalWebSite site;                        // listening at once
//   site.setFile("exc/2008-03-05.cur", text); // 200 with that body
//   site.setHanging("exc/2008-03-06.cur");    // accepts, reads, never answers
//   site.baseUrl()                            // "http://127.0.0.1:PORT/"
// Any other path gets 404. A request line with an absolute address ("GET http://host/path") is a
// proxy request: it is served by its path and counted in proxyRequests().

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

class LocalWebSite : public QObject {
public:
    struct Request {
        QString method;
        QString target;  // as sent: "/exc/x.cur" or "http://host/exc/x.cur"
        QString path;    // without the leading "/" and the query
        QString host;    // Host header
        bool viaProxy = false;
        QHash<QString, QString> headers; // lower-case names
    };

    LocalWebSite();
    ~LocalWebSite() override;

    bool isListening() const;
    quint16 port() const;
    QString baseUrl() const; // ends with "/"

    void setFile(const QString &path, const QByteArray &body,
                 const QByteArray &contentType = QByteArrayLiteral("text/plain; charset=utf-8"));
    void setStatus(const QString &path, int status, const QByteArray &body = QByteArray());
    void setHanging(const QString &path);
    // Every path hangs (a server that never answers).
    void setHangAll(bool on) { m_hangAll = on; }
    // Refuse absolute-address requests with 403 (a site that is not a proxy).
    void setProxyAllowed(bool on) { m_proxyAllowed = on; }
    void clear();

    const QList<Request> &requests() const { return m_requests; }
    int proxyRequests() const;
    QStringList requestedPaths() const;

private:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType;
        bool hang = false;
    };

    void onConnection();
    void onReadable(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);

    QTcpServer *m_server;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<Request> m_requests;
    bool m_hangAll = false;
    bool m_proxyAllowed = true;
};
