// A small HTTP server on 127.0.0.1 that serves a folder of packages under the package source's path,
// for the download tests and benchmark. Names in `fehlend` answer 404; names in `abgeschnitten`
// promise more bytes than they send; requests for names in `zurueckhalten` wait for freigeben().
#pragma once

#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>

class Paketserver : public QObject {
public:
    explicit Paketserver(const QString& ordner);
    QString host() const;  // "127.0.0.1:port"

    QString ordner;
    QStringList fehlend, abgeschnitten, zurueckhalten;
    QStringList anfragen;  // the names asked for, in order

    // Answers the requests held back so far, as the lists say now, and holds back nothing more.
    void freigeben();

private:
    void antworten(QTcpSocket* s);
    void senden(QTcpSocket* s, const QByteArray& pfad);
    QTcpServer server_;
    QList<QPair<QPointer<QTcpSocket>, QByteArray>> gehalten_;
};
