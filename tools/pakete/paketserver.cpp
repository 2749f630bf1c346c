/*
 * Serves files from `ordner` as one-shot HTTP responses on the loopback interface. Each socket's
 * readyRead runs antworten, which logs the requested name and either parks the socket in gehalten_
 * or calls senden; freigeben sends the parked ones.
 */
#include "pakete/paketserver.h"

#include <QFile>
#include <QTcpSocket>
#include <utility>

Paketserver::Paketserver(const QString& o) : ordner(o) {
    // Port 0 by default, so the system picks one; host() reports it.
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { antworten(s); });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

QString Paketserver::host() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }

void Paketserver::antworten(QTcpSocket* s) {
    if (!s->canReadLine()) return;  // the request line is all we look at
    // The second space-separated token, e.g. "GET /x/D3.qz3 HTTP/1.1" gives "/x/D3.qz3"; value()
    // yields empty if absent.
    const QByteArray pfad = s->readAll().split(' ').value(1);
    const QString name = QString::fromLatin1(pfad.mid(pfad.lastIndexOf('/') + 1));
    anfragen << name;
    if (zurueckhalten.contains(name)) {
        gehalten_.append({s, pfad});
        return;
    }
    senden(s, pfad);
}

void Paketserver::freigeben() {
    zurueckhalten.clear();
    const auto gehalten = std::exchange(gehalten_, {});
    // Sockets that disconnected while held are deleted, so their QPointer is null and they are
    // skipped.
    for (const auto& [s, pfad] : gehalten)
        if (s) senden(s, pfad);
}

void Paketserver::senden(QTcpSocket* s, const QByteArray& pfad) {
    const QByteArray vorn = "/public/binaries/kritzelhafen1/3/payload/QZ3/";
    const QString name = QString::fromLatin1(pfad.mid(vorn.size()));
    QFile f(ordner + QLatin1Char('/') + name);
    // Rejecting names with '/' keeps requests to files directly in `ordner`.
    if (!pfad.startsWith(vorn) || name.contains(QLatin1Char('/')) || fehlend.contains(name) || !f.open(QIODevice::ReadOnly)) {
        s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else {
        QByteArray daten = f.readAll();
        // Taken before truncation, so a 1000-byte file in abgeschnitten promises 1000 and sends
        // 500.
        const qint64 laenge = daten.size();
        if (abgeschnitten.contains(name)) daten.truncate(daten.size() / 2);
        s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(laenge) + "\r\nConnection: close\r\n\r\n" + daten);
    }
    s->flush();
    s->disconnectFromHost();
}
