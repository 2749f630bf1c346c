#include "platform/meldung.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/warten.h"

namespace {
bool g_test = false;
QList<int> g_antworten;
QList<Meldung::Eintrag> g_protokoll;

QList<int> knoepfeVon(int art) {
    switch (art) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

QString beschriftung(int k) {
    switch (k) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Abbrechen");
    case vbAbort: return QStringLiteral("Abbrechen");
    case vbRetry: return QStringLiteral("Wiederholen");
    case vbIgnore: return QStringLiteral("Ignorieren");
    case vbYes: return QStringLiteral("Ja");
    case vbNo: return QStringLiteral("Nein");
    }
    return QString();
}

const QString kEinzug = QStringLiteral("    ");

// The text as rich text where it holds commands: a command is a paragraph of its own that never breaks (the
// box would break it at a blank, where a copy typed in would become two commands); the rest wraps as before.
QString alsRichText(const QString& text) {
    QString html;
    bool befehle = false;
    for (QString zeile : text.split(QLatin1Char('\n'))) {
        if (zeile.endsWith(QLatin1Char('\r'))) zeile.chop(1);
        const bool befehl = zeile.startsWith(kEinzug) && !zeile.trimmed().isEmpty();
        befehle = befehle || befehl;
        html += befehl ? QStringLiteral("<p style=\"margin:0; white-space:pre; font-family:monospace\">") + zeile.trimmed().toHtmlEscaped()
                       : QStringLiteral("<p style=\"margin:0\">") + (zeile.isEmpty() ? QStringLiteral("&nbsp;") : zeile.toHtmlEscaped());
        html += QStringLiteral("</p>");
    }
    return befehle ? html : QString();
}
}  // namespace

int MsgBox(const QString& text, int flags, const QString& titel) {
    Meldung::Eintrag e;
    e.text = text;
    e.titel = titel.isEmpty() ? QStringLiteral("Kritzelhafen") : titel;
    e.knoepfe = flags & 7;
    e.symbol = flags & 0x70;
    const QList<int> knoepfe = knoepfeVon(e.knoepfe);
    int standard = (flags & vbDefaultButton3) ? 2 : (flags & vbDefaultButton2) ? 1 : 0;
    standard = std::min(standard, int(knoepfe.size()) - 1);

    if (g_test || !qApp) {
        e.antwort = !g_antworten.isEmpty() ? g_antworten.takeFirst() : knoepfe[standard];
        g_protokoll.append(e);
        return e.antwort;
    }

    QMessageBox box;
    box.setWindowTitle(e.titel);
    if (const QString html = alsRichText(text); html.isEmpty()) {
        box.setText(text);
    } else {
        box.setTextFormat(Qt::RichText);
        box.setText(html);
    }
    switch (e.symbol) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    QList<QPushButton*> buttons;
    for (int k : knoepfe) buttons.append(box.addButton(beschriftung(k), QMessageBox::AcceptRole));
    box.setDefaultButton(buttons[standard]);
    box.setEscapeButton(buttons.last());
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    {
        Warten::Verschachtelt v;
        box.exec();
    }
    int idx = buttons.indexOf(static_cast<QPushButton*>(box.clickedButton()));
    e.antwort = knoepfe[idx < 0 ? int(knoepfe.size()) - 1 : idx];
    g_protokoll.append(e);
    return e.antwort;
}

namespace Meldung {
QString befehlszeile(const QString& befehl) { return kEinzug + befehl; }
QString shellWort(const QString& wort) {
    QString w = wort;
    return QLatin1Char('\'') + w.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}
void testModus(bool an) { g_test = an; }
bool imTestModus() { return g_test; }
void antwortenVorgeben(const QList<int>& antworten) { g_antworten = antworten; }
const QList<Eintrag>& protokoll() { return g_protokoll; }
void protokollLeeren() {
    g_protokoll.clear();
    g_antworten.clear();
}
}  // namespace Meldung
