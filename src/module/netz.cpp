#include "module/netz.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

// What went wrong with a request, in German, with the technical name where it helps an administrator.
QString fehlertext(QNetworkReply* antwort, int status, bool zuviel, long long maxBytes, long long empfangen, const QVariant& laenge,
                   int zeitlimitSekunden) {
    if (zuviel) return QStringLiteral("Die Antwort ist größer als erwartet (mehr als %1 Bytes).").arg(maxBytes);
    // A body shorter than announced ends only when the server closes the connection; depending on when Qt
    // sees the close, it reports that as an error or as a plain end. One fact, one text.
    const bool kurz = laenge.isValid() && empfangen < laenge.toLongLong();
    if (kurz && (antwort->error() == QNetworkReply::RemoteHostClosedError || (antwort->error() == QNetworkReply::NoError && status == 200)))
        return QStringLiteral("Der Server hat die Verbindung nach %1 von %2 Bytes beendet (remote host closed).")
            .arg(empfangen)
            .arg(laenge.toLongLong());
    switch (antwort->error()) {
    case QNetworkReply::NoError: break;
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Verbindung abgelehnt: An diesem Port antwortet kein Server (connection refused).");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("Der Rechner wurde nicht gefunden (host not found).");
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("Keine Antwort des Servers in %1 Sekunden (timeout).").arg(zeitlimitSekunden);
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Der Server hat die Verbindung vorzeitig beendet (remote host closed).");
    default:
        if (status == 0) return QStringLiteral("Netzwerkfehler: ") + antwort->errorString();
    }
    if (status != 200) {
        const QString grund = antwort->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        const QString antwortzeile = grund.isEmpty() ? QString::number(status) : QString::number(status) + QLatin1Char(' ') + grund;
        return QStringLiteral("Der Server antwortet mit HTTP %1.").arg(antwortzeile);
    }
    if (laenge.isValid() && laenge.toLongLong() != empfangen)
        return QStringLiteral("Die Antwort ist unvollständig: %1 von %2 Bytes empfangen.").arg(empfangen).arg(laenge.toLongLong());
    return QStringLiteral("Netzwerkfehler: ") + antwort->errorString();
}

bool holen(const QUrl& url, QIODevice& aus, long long maxBytes, int zeitlimitSekunden, QString* fehler) {
    QNetworkAccessManager netz;
    QNetworkRequest anfrage(url);
    anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    anfrage.setTransferTimeout(zeitlimitSekunden * 1000);
    QNetworkReply* antwort = netz.get(anfrage);
    long long empfangen = 0;
    bool zuviel = false, schreibfehler = false;
    // What has arrived goes through one reused MiB: a fresh array per piece of a 40 MB package cost more
    // copies and page faults than the fetch itself.
    QByteArray puffer(1 << 20, Qt::Uninitialized);
    auto uebernehmen = [&] {
        while (!zuviel && !schreibfehler) {
            const qint64 n = antwort->read(puffer.data(), puffer.size());
            if (n <= 0) return;
            empfangen += n;
            if (empfangen > maxBytes) {
                zuviel = true;
                antwort->abort();
            } else if (aus.write(puffer.constData(), n) != n) {
                schreibfehler = true;
                antwort->abort();
            }
        }
    };
    QObject::connect(antwort, &QNetworkReply::readyRead, antwort, uebernehmen);
    {
        QEventLoop schleife;
        QObject::connect(antwort, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
        if (!antwort->isFinished()) schleife.exec();
    }
    uebernehmen();
    const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant laenge = antwort->header(QNetworkRequest::ContentLengthHeader);
    const bool vollstaendig = antwort->error() == QNetworkReply::NoError && status == 200 && !zuviel && !schreibfehler &&
                              (!laenge.isValid() || laenge.toLongLong() == empfangen);
    // A failed write is reported by the writer itself.
    if (!vollstaendig && fehler && !schreibfehler)
        *fehler = fehlertext(antwort, status, zuviel, maxBytes, empfangen, laenge, zeitlimitSekunden);
    antwort->deleteLater();
    return vollstaendig;
}

}  // namespace

const NetzTafel* kh_netz_tafel() {
    static const NetzTafel tafel{holen};
    return &tafel;
}
