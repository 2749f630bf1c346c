// The files of a new child's account with their start values, and a byte-for-byte check of an account.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QtEndian>

namespace Kontotabelle {

enum class Art { Markiert16, Bar16, Text };

// Records von..bis of a file hold the same start value.
struct Zeile {
    const char* datei;  // "<kind>" stands for the child's name
    int von, bis;
    Art art;
    int zahl;
    const char* text;
};

inline const QList<Zeile>& zeilen() {
    static const QList<Zeile> z = {
        {"<kind>.lg0", 1, 13, Art::Markiert16, 1, nullptr},
        {"<kind>.lg0", 14, 14, Art::Text, 0, "'Standard.pad"},
        {"<kind>.lg1", 1, 17, Art::Markiert16, 1, nullptr},
        {"Absender.abs", 1, 11, Art::Text, 0, ""},
        {"<kind>.lg2", 1, 200, Art::Markiert16, 0, nullptr},
        {"<kind>.lg2", 201, 201, Art::Markiert16, 1, nullptr},
        {"<kind>.lg2", 202, 202, Art::Markiert16, 0, nullptr},
        {"<kind>.lg3", 1, 70, Art::Markiert16, 0, nullptr},
        {"<kind>.lg4", 1, 70, Art::Markiert16, 0, nullptr},
        {"<kind>.lg5", 1, 1, Art::Markiert16, 1, nullptr},
        {"<kind>.lg5", 2, 11, Art::Markiert16, 0, nullptr},
        {"<kind>.lg6", 1, 70, Art::Markiert16, 0, nullptr},
        {"<kind>.lg7", 1, 1, Art::Markiert16, 48, nullptr},
        {"<kind>.lg8", 1, 70, Art::Markiert16, 0, nullptr},
        {"<kind>.lg9", 1, 5, Art::Markiert16, 0, nullptr},
        {"<kind>.lgc", 1, 1, Art::Bar16, -1, nullptr},
        {"<kind>.lgc", 2, 2, Art::Bar16, -1, nullptr},
        {"<kind>.lgc", 3, 3, Art::Bar16, 0, nullptr},
        {"<kind>.lgc", 4, 4, Art::Bar16, 1000, nullptr},
        {"<kind>.lgc", 5, 6, Art::Bar16, 0, nullptr},
        {"<kind>.lgc", 7, 7, Art::Bar16, 2, nullptr},
        {"<kind>.lgc", 8, 8, Art::Bar16, 18, nullptr},
        {"<kind>.lgc", 9, 11, Art::Bar16, 0, nullptr},
        {"<kind>.lgc", 12, 12, Art::Bar16, -1, nullptr},
        {"<kind>.lgc", 13, 14, Art::Bar16, 0, nullptr},
        {"<kind>.lgd", 1, 26, Art::Markiert16, 1, nullptr},
        {"<kind>.lgd", 27, 80, Art::Bar16, 0, nullptr},
        {"<kind>.lgd", 81, 81, Art::Bar16, -1, nullptr},
    };
    return z;
}

inline QByteArray satz(const Zeile& z) {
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

// Every record file of the table, built byte for byte.
inline QMap<QString, QByteArray> erwarteteDateien(const QString& kind) {
    QMap<QString, QByteArray> d;
    for (const Zeile& z : zeilen()) {
        const QString name = QString::fromLatin1(z.datei).replace(QStringLiteral("<kind>"), kind);
        QByteArray& inhalt = d[name];
        if (inhalt.size() < z.bis * 128) inhalt.append(QByteArray(z.bis * 128 - inhalt.size(), '\0'));
        for (int i = z.von; i <= z.bis; ++i) inhalt.replace((i - 1) * 128, 128, satz(z));
    }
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
