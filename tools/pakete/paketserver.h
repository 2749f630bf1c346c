// A small HTTP server on 127.0.0.1 that serves a folder of packages under the package source's path,
// for the download tests and benchmark. Names in `fehlend` answer 404; names in `abgeschnitten`
// promise more bytes than they send.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTcpServer>

class Paketserver : public QObject {
public:
    explicit Paketserver(const QString& ordner);
    QString host() const;  // "127.0.0.1:port"

    QString ordner;
    QStringList fehlend, abgeschnitten;
    QStringList anfragen;  // the names asked for, in order

private:
    void antworten(QTcpSocket* s);
    QTcpServer server_;
};
