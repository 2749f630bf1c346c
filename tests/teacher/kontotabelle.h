// A byte-for-byte check of an account against the start values a new one is written from (konto/startwerte.h):
// the records are built here from the tables' rows, not by the record file layer.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QtEndian>

#include "konto/startwerte.h"

namespace Kontotabelle {

using Startwerte::Art;

// One record of the table built byte by byte: a type mark 2 and the number, the bare number, or the
// length and the text.
inline QByteArray satz(const Startwerte::Saetze& z) {
    QByteArray b(128, '\0');
    auto le16 = [&](int at, int v) {
        b[at] = char(v & 0xFF);
        b[at + 1] = char((v >> 8) & 0xFF);
    };
    switch (z.art) {
    case Art::Markiert16: le16(0, 2); le16(2, z.zahl); break;
    case Art::Bar16: le16(0, z.zahl); break;
    case Art::Text: {
        const QByteArray t = QByteArray(z.text);  // the start texts are ASCII
        le16(0, int(t.size()));
        b.replace(2, t.size(), t);
        break;
    }
    }
    return b;
}

// Every record file of the account's tables, built byte for byte.
inline QMap<QString, QByteArray> erwarteteDateien(const QString& kind) {
    QMap<QString, QByteArray> d;
    const auto eintragen = [&](const Startwerte::Datei& datei) {
        QByteArray& inhalt = d[Startwerte::name(datei, kind)];
        for (const Startwerte::Saetze& z : datei.saetze) {
            if (inhalt.size() < z.bis * 128) inhalt.append(QByteArray(z.bis * 128 - inhalt.size(), '\0'));
            for (int i = z.von; i <= z.bis; ++i) inhalt.replace((i - 1) * 128, 128, satz(z));
        }
    };
    for (const Startwerte::Datei& datei : Startwerte::vorDenGeschichten) eintragen(datei);
    for (const Startwerte::Datei& datei : Startwerte::nachDenGeschichten) eintragen(datei);
    return d;
}

inline QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Differences between an account on disk and a new account; empty when it is exactly a new account.
inline QStringList abweichungen(const QString& klassenOrdner, const QString& kind, const QByteArray& geschichte) {
    QStringList fehler;
    const QFileInfo marke(klassenOrdner + kind + QStringLiteral("._"));
    if (!marke.isFile() || marke.size() != 0) fehler << QStringLiteral("marker missing or not empty");
    const QString ordner = klassenOrdner + kind + QLatin1Char('/');
    QMap<QString, QByteArray> erwartet = erwarteteDateien(kind);
    for (int i = 1; i <= 10; ++i) erwartet[QStringLiteral("Text%1.rtf").arg(i)] = geschichte;
    erwartet[QStringLiteral("Mail0.rtf")] = geschichte;
    const QStringList vorhanden = QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& n : vorhanden)
        if (!erwartet.contains(n) && n != QLatin1String(".kritzelhafen.sperre")) fehler << QStringLiteral("unexpected file ") + n;
    for (auto it = erwartet.cbegin(); it != erwartet.cend(); ++it) {
        const QByteArray ist = lesen(ordner + it.key());
        if (!QFileInfo::exists(ordner + it.key())) {
            fehler << QStringLiteral("missing ") + it.key();
            continue;
        }
        if (ist.size() != it.value().size()) {
            fehler << QStringLiteral("%1: %2 bytes, expected %3").arg(it.key()).arg(ist.size()).arg(it.value().size());
            continue;
        }
        for (int i = 0; i < ist.size(); ++i) {
            if (ist[i] != it.value()[i]) {
                fehler << QStringLiteral("%1: record %2 differs at byte %3").arg(it.key()).arg(i / 128 + 1).arg(i % 128);
                break;
            }
        }
    }
    return fehler;
}

}  // namespace Kontotabelle

// Fails the test with every difference named.
#define KONTO_WIE_NEU(klassenordner, kind, geschichte)                                                   \
    do {                                                                                                  \
        const QStringList abw_ = Kontotabelle::abweichungen((klassenordner), (kind), (geschichte));     \
        QVERIFY2(abw_.isEmpty(), qPrintable(abw_.join(QStringLiteral("; "))));                          \
    } while (0)
