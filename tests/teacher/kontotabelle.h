// A byte-for-byte check of an account against what a new one holds. The start values are written out
// here, apart from the table the program writes them from (konto/startwerte.h), so that a wrong value there
// fails; the records are built here byte by byte, not by the record file layer.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <algorithm>

namespace Kontotabelle {

// A 16-bit number with its type mark 2, a bare 16-bit number, or a text with its 16-bit length.
enum class Art { Markiert, Bar, Text };

// Records von..bis of a file hold the same value; a name beginning with "." follows the child's name.
struct Zeile {
    const char* datei;
    int von, bis;
    Art art;
    int zahl = 0;
    const char* text = "";
};

inline constexpr Zeile NeuesKonto[] = {
    {".lg0", 1, 13, Art::Markiert, 1},   {".lg0", 14, 14, Art::Text, 0, "'Standard.pad"},
    {".lg1", 1, 17, Art::Markiert, 1},
    {"Absender.abs", 1, 11, Art::Text, 0, ""},
    {".lg2", 1, 200, Art::Markiert, 0},  {".lg2", 201, 201, Art::Markiert, 1}, {".lg2", 202, 202, Art::Markiert, 0},
    {".lg3", 1, 70, Art::Markiert, 0},
    {".lg4", 1, 70, Art::Markiert, 0},
    {".lg5", 1, 1, Art::Markiert, 1},    {".lg5", 2, 11, Art::Markiert, 0},
    {".lg6", 1, 70, Art::Markiert, 0},
    {".lg7", 1, 1, Art::Markiert, 48},
    {".lg8", 1, 70, Art::Markiert, 0},
    {".lg9", 1, 5, Art::Markiert, 0},
    {".lgc", 1, 2, Art::Bar, -1},        {".lgc", 3, 3, Art::Bar, 0},          {".lgc", 4, 4, Art::Bar, 1000},
    {".lgc", 5, 6, Art::Bar, 0},         {".lgc", 7, 7, Art::Bar, 2},          {".lgc", 8, 8, Art::Bar, 18},
    {".lgc", 9, 11, Art::Bar, 0},        {".lgc", 12, 12, Art::Bar, -1},       {".lgc", 13, 14, Art::Bar, 0},
    {".lgd", 1, 26, Art::Markiert, 1},   {".lgd", 27, 80, Art::Bar, 0},        {".lgd", 81, 81, Art::Bar, -1},
};

// One record of 128 bytes.
inline QByteArray satz(const Zeile& z) {
    QByteArray b(128, '\0');
    auto le16 = [&](int at, int v) {
        b[at] = char(v & 0xFF);
        b[at + 1] = char((v >> 8) & 0xFF);
    };
    switch (z.art) {
    case Art::Markiert: le16(0, 2); le16(2, z.zahl); break;
    case Art::Bar: le16(0, z.zahl); break;
    case Art::Text: {
        const QByteArray t(z.text);
        le16(0, int(t.size()));
        b.replace(2, t.size(), t);
        break;
    }
    }
    return b;
}

// Every record file of a new account, by name.
inline QMap<QString, QByteArray> erwarteteDateien(const QString& kind) {
    QMap<QString, QByteArray> d;
    for (const Zeile& z : NeuesKonto) {
        const QString name = QString::fromLatin1(z.datei);
        QByteArray& inhalt = d[name.startsWith(QLatin1Char('.')) ? kind + name : name];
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
    // The program's own files beside: the folder's lock, and the identity a folder made as a new account has.
    for (const QString& n : vorhanden)
        if (!erwartet.contains(n) && n != QLatin1String(".kritzelhafen.sperre") && n != QLatin1String(".kritzelhafen.konto"))
            fehler << QStringLiteral("unexpected file ") + n;
    const QByteArray kennung = lesen(ordner + QStringLiteral(".kritzelhafen.konto"));
    const bool hex = std::all_of(kennung.cbegin(), kennung.cend(), [](char c) { return QByteArrayView("0123456789abcdef").contains(c); });
    if (QFileInfo::exists(ordner + QStringLiteral(".kritzelhafen.konto")) && (kennung.isEmpty() || kennung.size() > 16 || !hex))
        fehler << QStringLiteral("identity not a word of hex digits: ") + QString::fromLatin1(kennung);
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
