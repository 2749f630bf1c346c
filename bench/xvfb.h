// An X server of a benchmark's own: Xvfb on a free display, ended with the object.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

namespace Bench {

class Xvfb {
public:
    ~Xvfb() {
        if (p_.state() == QProcess::NotRunning) return;
        p_.terminate();
        p_.waitForFinished(3000);
    }
    // Starts it (1280x1024x24, kept alive between clients) and returns its display (":N"), or an empty text.
    QString starten() {
        p_.setStandardErrorFile(QProcess::nullDevice());
        p_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                          QStringLiteral("-noreset")});
        if (!p_.waitForStarted(5000)) return {};
        QElapsedTimer uhr;
        uhr.start();
        QByteArray aus;
        while (!aus.contains('\n') && uhr.elapsed() < 10000 && p_.waitForReadyRead(10000)) aus += p_.readAllStandardOutput();
        return aus.contains('\n') ? QStringLiteral(":") + QString::fromLatin1(aus.trimmed()) : QString();
    }

private:
    QProcess p_;
};

}  // namespace Bench
