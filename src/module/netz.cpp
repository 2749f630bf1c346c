#include "module/netz.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

bool holen(const QUrl& url, QIODevice& aus, long long maxBytes, int zeitlimitSekunden) {
    QNetworkAccessManager netz;
    QNetworkRequest anfrage(url);
    anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    anfrage.setTransferTimeout(zeitlimitSekunden * 1000);
    QNetworkReply* antwort = netz.get(anfrage);
    long long empfangen = 0;
    bool zuviel = false, schreibfehler = false;
    QObject::connect(antwort, &QNetworkReply::readyRead, antwort, [&] {
        const QByteArray stueck = antwort->readAll();
        empfangen += stueck.size();
        if (empfangen > maxBytes) {
            zuviel = true;
            antwort->abort();
            return;
        }
        if (aus.write(stueck) != stueck.size()) {
            schreibfehler = true;
            antwort->abort();
        }
    });
    {
        QEventLoop schleife;
        QObject::connect(antwort, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
        if (!antwort->isFinished()) schleife.exec();
    }
    const QByteArray rest = antwort->readAll();
    if (!zuviel && !schreibfehler && !rest.isEmpty()) {
        empfangen += rest.size();
        zuviel = empfangen > maxBytes;
        if (!zuviel) schreibfehler = aus.write(rest) != rest.size();
    }
    const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant laenge = antwort->header(QNetworkRequest::ContentLengthHeader);
    const bool vollstaendig = antwort->error() == QNetworkReply::NoError && status == 200 && !zuviel && !schreibfehler &&
                              (!laenge.isValid() || laenge.toLongLong() == empfangen);
    antwort->deleteLater();
    return vollstaendig;
}

}  // namespace

const NetzTafel* kh_netz_tafel() {
    static const NetzTafel tafel{holen};
    return &tafel;
}
