/*
 * Collects the mailbox's files for the sample store: its background and three sample mailboxes.
 * Each mail is a QTextDocument saved as RTF through Rtf::schreiben, and a mailbox's Absender.abs
 * holds one sender line per mail slot followed by a flag. A mailbox is filled only when none of
 * its ten mail files exists in the store, and then its mails and its sender file are written
 * together.
 */
#include "datagen/tabelle_mail.h"

#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include "datagen/dateihilfen.h"
#include "datagen/tabellen.h"
#include "konto/satzdatei.h"
#include "platform/pfade.h"
#include "platform/richtext/rtfschreiber.h"

namespace Maildaten {

namespace {

// The mailbox says what happened, since not every child reads the message yet.
const Tabellen::Zusatzzeilen kZeilen({}, {
    {"wav\\neuemail.wav", "Du hast neue Post!", {}},
    {"wav\\maillöschen.wav", "Willst du die Mail wirklich löschen?", {}},
}, {});

// 800 x 600: the paper with its sender strip, the shelf of envelopes, the machine with the lever.
QImage hintergrund() {
    QImage b(800, 600, QImage::Format_RGB32);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient himmel(0, 0, 0, 600);
    himmel.setColorAt(0, QColor(214, 236, 250));
    himmel.setColorAt(1, QColor(250, 236, 214));
    p.fillRect(b.rect(), himmel);
    p.setPen(QPen(QColor(43, 45, 66), 3));
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawRoundedRect(QRectF(14, 12, 626, 302), 12, 12);    // around the paper
    p.setBrush(QColor(200, 150, 100));
    p.drawRoundedRect(QRectF(12, 340, 690, 100), 10, 10);   // the shelf of the envelopes
    p.setBrush(QColor(233, 196, 106));
    p.drawRoundedRect(QRectF(636, 8, 158, 300), 14, 14);    // the mail machine
    p.setBrush(QColor(69, 123, 157));
    p.drawRoundedRect(QRectF(710, 318, 86, 135), 10, 10);   // behind the lever
    return b;
}

// A single run of text in the font QuarzN at 16 pt, serialised as RTF.
QByteArray mail(const QString& text) {
    QTextDocument dok;
    QTextCursor c(&dok);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("QuarzN")});
    f.setFontPointSize(16);
    c.insertText(text, f);
    return Rtf::schreiben(dok);
}

// Ten text records, one per mail slot, then the flag as record 11; slots beyond the given lines
// stay empty. Three lines give records 1-3 filled, 4-10 empty and 11 the flag.
QByteArray absender(const QStringList& zeilen, const QString& flag) {
    QByteArray d;
    for (int i = 1; i <= 10; ++i) d += Satz::kodiereText(i <= zeilen.size() ? zeilen[i - 1] : QString());
    return d + Satz::kodiereText(flag);
}

QString zeile(const char* kind, const char* klasse) {
    return QStringLiteral("Diese Mail ist von: %1 / Klasse: %2").arg(QString::fromUtf8(kind), QString::fromUtf8(klasse));
}

struct Postfach {
    const char* klasse;
    const char* kind;
    QList<std::pair<QString, QString>> mails;  // sender line, text
    const char* flag;
};

}  // namespace

QList<Datei> dateien(const QString& ablage) {
    QList<Datei> d;
    d.append({QStringLiteral("screens\\Mails.bmp"), Dateihilfen::bmp(hintergrund())});

    // i % 2 picks the sender, with odd numbers getting the first name and even ones the second, so
    // mail 3 and mail 4 come from different children.
    QList<std::pair<QString, QString>> zehn;
    for (int i = 1; i <= 10; ++i)
        zehn.append({zeile(i % 2 ? "Mia" : "Sofia", "2b"), QStringLiteral("Das ist Mail Nummer %1.").arg(i)});
    const Postfach faecher[] = {
        {"1a", kDreiMails,
         {{zeile("Jonas", "1a"), QStringLiteral("Hallo Lea! Kommst du morgen zum Spielen?")},
          {zeile("Jürgen Größer", "Bärengruppe"), QStringLiteral("Ich habe einen Hund. Er heißt Bello.")},
          {zeile("Mia", "2b"), QStringLiteral("Wir gehen heute in den Zoo.")}},
         ""},
        {"2b", kVoll, zehn, ""},
        {"2b", kNeueMail, {{zeile(kDreiMails, "1a"), QStringLiteral("Hallo Finn, wie geht es dir?")}}, "ja"},
    };
    const QString basis = ablage.endsWith(QLatin1Char('/')) ? ablage : ablage + QLatin1Char('/');
    for (const Postfach& f : faecher) {
        const QString konto = QStringLiteral("Klassen\\%1\\%2\\").arg(QString::fromUtf8(f.klasse), QString::fromUtf8(f.kind));
        // If any of Mail1.rtf to Mail10.rtf is found, the whole mailbox is skipped, Absender.abs
        // included.
        bool leer = true;
        for (int i = 1; i <= 10; ++i)
            leer = leer && !QFileInfo(Pfad::aufloesen(basis + konto + QStringLiteral("Mail%1.rtf").arg(i))).exists();
        if (!leer) continue;
        QStringList zeilen;
        for (int i = 0; i < f.mails.size(); ++i) {
            // List entry i becomes Mail(i+1).rtf, and its sender line takes the same slot in
            // Absender.abs.
            d.append({konto + QStringLiteral("Mail%1.rtf").arg(i + 1), mail(f.mails[i].second)});
            zeilen << f.mails[i].first;
        }
        d.append({konto + QStringLiteral("Absender.abs"), absender(zeilen, QString::fromUtf8(f.flag))});
    }
    return d;
}

}  // namespace Maildaten
