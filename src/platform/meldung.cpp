/*
 * Shows message boxes in the manner of MsgBox: the flags choose the buttons (low three bits), the
 * symbol (bits 0x70) and the default button, and the answer is the pressed button's value. Lines
 * of the text that begin with a control mark are commands. When there are any, a dialog of its own
 * shows them in copyable fields; otherwise a QMessageBox shows the text. In test mode, or without
 * a QApplication, no window opens: the answer comes from a queue given beforehand, or is the
 * default button. Every call is logged, with its text made readable by alsText.
 */
#include "platform/meldung.h"

#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/warten.h"

namespace {
// Shared by MsgBox and the Meldung functions: the test switch, the answers still queued (taken
// first in, first out), and the log of every box in call order. None of them is locked.
bool g_test = false;
QList<int> g_antworten;
QList<Meldung::Eintrag> g_protokoll;

// Button values in display order. An unknown style falls back to OK alone, so the list is never
// empty, which MsgBox relies on when it indexes with the default and with size() - 1.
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

// Cancel and Abort share one label; a value not listed gets an empty label.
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

// The mark that begins a command line: a control character, which no sentence of a message begins a line with.
// As read (the log, the error output), the line is indented instead.
constexpr QChar kBefehl = QChar(0x1E);
const QString kEinzug = QStringLiteral("    ");

bool istBefehl(const QString& zeile) { return zeile.startsWith(kBefehl); }

// A trailing CR is dropped, so CRLF and LF text give the same lines; an empty text gives one empty
// line.
QStringList zeilenVon(const QString& text) {
    QStringList zeilen = text.split(QLatin1Char('\n'));
    for (QString& z : zeilen)
        if (z.endsWith(QLatin1Char('\r'))) z.chop(1);
    return zeilen;
}

QMessageBox::Icon symbolVon(int symbol) {
    switch (symbol) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Commands that follow one another, one a line: read-only, in a fixed font, never wrapped (a copy typed in
// would become two commands), scrolled sideways where wider than the box. Ctrl+C with nothing selected copies
// the whole block.
class Befehlsfeld : public QPlainTextEdit {
public:
    Befehlsfeld(const QStringList& befehle, int breite, QWidget* eltern) : QPlainTextEdit(eltern) {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        setPlainText(befehle.join(QLatin1Char('\n')));
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Document margins and frame on both sides, plus four pixels to spare.
        const int rand = 2 * int(document()->documentMargin()) + 2 * frameWidth() + 4;
        int breitest = 0;
        for (const QString& b : befehle) breitest = std::max(breitest, fontMetrics().horizontalAdvance(b));
        // Room for every line, and for the sideways scroll bar where a line is wider: no line is hidden below it.
        const bool rollen = breitest + rand > breite;
        setHorizontalScrollBarPolicy(rollen ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Example: three commands with a line spacing of 16 and a rand of 14 give 62 pixels, plus
        // the scroll bar's height when it is shown.
        setFixedHeight(int(befehle.size()) * fontMetrics().lineSpacing() + rand + (rollen ? horizontalScrollBar()->sizeHint().height() : 0));
    }

protected:
    // Copy with nothing selected puts every command on the clipboard, one a line; all other keys
    // behave as usual.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Copy) && !textCursor().hasSelection()) {
            QGuiApplication::clipboard()->setText(toPlainText());
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
};

// A text with commands: its paragraphs wrap and can be selected, each block of commands stands in a field
// that can be selected and copied. The box never grows past the screen, down to 800 x 600: a long text
// scrolls. Returns the index of the button pressed (Escape: the last).
int befehlsboxZeigen(const QString& text, int symbol, const QStringList& knoepfe, int standard, const QString& titel) {
    QDialog box;
    box.setObjectName(QStringLiteral("Meldung"));
    box.setWindowTitle(titel);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const QScreen* schirm = QGuiApplication::primaryScreen();
    // Without a primary screen 800 x 600 is assumed. A screen 800 wide gives a width of 600; one
    // 700 wide gives 560.
    const QRect frei = schirm ? schirm->availableGeometry() : QRect(0, 0, 800, 600);
    const int breite = std::min(600, frei.width() - 140);

    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    QStringList absatz, befehle;
    int absaetze = 0, felder = 0;
    // Trims blank lines at both ends of the paragraph, then adds its label before the pending
    // command field. It runs whenever the kind of line changes, so labels and fields alternate in
    // text order, numbered text(n) and befehle(n).
    const auto abschliessen = [&] {
        while (!absatz.isEmpty() && absatz.first().trimmed().isEmpty()) absatz.removeFirst();
        while (!absatz.isEmpty() && absatz.last().trimmed().isEmpty()) absatz.removeLast();
        if (!absatz.isEmpty()) {
            auto* l = new QLabel(absatz.join(QLatin1Char('\n')), inhalt);
            l->setObjectName(QStringLiteral("text(%1)").arg(absaetze++));
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
            l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            spalte->addWidget(l);
        }
        if (!befehle.isEmpty()) {
            auto* f = new Befehlsfeld(befehle, breite, inhalt);
            f->setObjectName(QStringLiteral("befehle(%1)").arg(felder++));
            spalte->addWidget(f);
        }
        absatz.clear();
        befehle.clear();
    };
    for (const QString& zeile : zeilenVon(text)) {
        if (istBefehl(zeile)) {
            if (!absatz.isEmpty()) abschliessen();
            // The mark itself is not shown.
            befehle << zeile.mid(1);
        } else {
            if (!befehle.isEmpty()) abschliessen();
            absatz << zeile;
        }
    }
    abschliessen();
    spalte->addStretch();

    auto* flaeche = new QScrollArea;
    flaeche->setObjectName(QStringLiteral("flaeche"));
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flaeche->setWidgetResizable(true);
    flaeche->setWidget(inhalt);
    // Title bar, buttons and margins take about 140 pixels of the screen's height.
    const int hoechstens = std::max(200, frei.height() - 140);
    // The height the content needs at the fixed width. Where it exceeds the limit, for example 628
    // on a screen 768 high, the box scrolls, and it widens by the scroll bar so the text keeps its
    // full width.
    const int noetig = spalte->totalHeightForWidth(breite);
    const int rollbalken = noetig > hoechstens ? flaeche->verticalScrollBar()->sizeHint().width() : 0;
    flaeche->setFixedSize(breite + rollbalken, std::min(noetig, hoechstens));

    auto* oben = new QHBoxLayout;
    if (const QMessageBox::Icon art = symbolVon(symbol); art != QMessageBox::NoIcon) {
        const QStyle::StandardPixmap sp = art == QMessageBox::Critical   ? QStyle::SP_MessageBoxCritical
                                          : art == QMessageBox::Question ? QStyle::SP_MessageBoxQuestion
                                          : art == QMessageBox::Warning  ? QStyle::SP_MessageBoxWarning
                                                                         : QStyle::SP_MessageBoxInformation;
        const int groesse = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        auto* bild = new QLabel(&box);
        bild->setObjectName(QStringLiteral("symbol"));
        bild->setPixmap(box.style()->standardIcon(sp, nullptr, &box).pixmap(groesse, groesse));
        oben->addWidget(bild, 0, Qt::AlignTop);
    }
    oben->addWidget(flaeche);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    // Starts at the last button, so closing the box without a button (Escape, the close button)
    // answers with the last one.
    int gedrueckt = int(knoepfe.size()) - 1;
    QList<QPushButton*> buttons;
    for (int i = 0; i < knoepfe.size(); ++i) {
        auto* k = new QPushButton(knoepfe[i], &box);
        k->setObjectName(QStringLiteral("knopf(%1)").arg(i));
        QObject::connect(k, &QPushButton::clicked, &box, [&box, &gedrueckt, i] {
            gedrueckt = i;
            box.accept();
        });
        unten->addWidget(k);
        buttons << k;
    }
    auto* rahmen = new QVBoxLayout(&box);
    rahmen->setSizeConstraint(QLayout::SetFixedSize);
    rahmen->addLayout(oben);
    rahmen->addLayout(unten);
    // standard must be a valid index; MsgBox clamps it before it calls here.
    buttons[standard]->setDefault(true);
    buttons[standard]->setFocus();
    {
        // The nested event loop of exec runs inside a Warten::Verschachtelt scope.
        Warten::Verschachtelt v;
        box.exec();
    }
    return gedrueckt;
}
}  // namespace

int MsgBox(const QString& text, int flags, const QString& titel) {
    Meldung::Eintrag e;
    for (const QString& zeile : zeilenVon(text))
        if (istBefehl(zeile)) e.befehle << zeile.mid(1);
    e.text = Meldung::alsText(text);
    e.titel = titel.isEmpty() ? QStringLiteral("Kritzelhafen") : titel;
    // Example: flags 0x24 give button style 4 and symbol 0x20.
    e.knoepfe = flags & 7;
    e.symbol = flags & 0x70;
    const QList<int> knoepfe = knoepfeVon(e.knoepfe);
    // DefaultButton3 is checked first. The clamp keeps the index in range: OK alone with
    // DefaultButton2 gives 0.
    int standard = (flags & vbDefaultButton3) ? 2 : (flags & vbDefaultButton2) ? 1 : 0;
    standard = std::min(standard, int(knoepfe.size()) - 1);

    if (g_test || !qApp) {
        // A queued answer is returned as it is, even if no button of this box has that value.
        e.antwort = !g_antworten.isEmpty() ? g_antworten.takeFirst() : knoepfe[standard];
        g_protokoll.append(e);
        return e.antwort;
    }

    QStringList namen;
    for (int k : knoepfe) namen << beschriftung(k);
    int idx = -1;
    if (!e.befehle.isEmpty()) {
        idx = befehlsboxZeigen(text, e.symbol, namen, standard, e.titel);
    } else {
        QMessageBox box;
        box.setWindowTitle(e.titel);
        box.setText(text);
        box.setIcon(symbolVon(e.symbol));
        QList<QPushButton*> buttons;
        for (const QString& n : namen) buttons.append(box.addButton(n, QMessageBox::AcceptRole));
        box.setDefaultButton(buttons[standard]);
        box.setEscapeButton(buttons.last());
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        {
            Warten::Verschachtelt v;
            box.exec();
        }
        // clickedButton is null when the box closed without a button; indexOf then gives -1, which
        // the next step maps to the last button.
        idx = buttons.indexOf(static_cast<QPushButton*>(box.clickedButton()));
    }
    e.antwort = knoepfe[idx < 0 ? int(knoepfe.size()) - 1 : idx];
    g_protokoll.append(e);
    return e.antwort;
}

namespace Meldung {
// Marks every line of the command, e.g. "a\nb" becomes mark, "a", newline, mark, "b".
QString befehlszeile(const QString& befehl) {
    QString zeilen = befehl;
    return kBefehl + zeilen.replace(QLatin1Char('\n'), QLatin1Char('\n') + kBefehl);
}
// A mark is replaced by four spaces only at the start of a line; a mark anywhere else stays as it
// is.
QString alsText(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\n') + kBefehl, QLatin1Char('\n') + kEinzug);
    if (t.startsWith(kBefehl)) t.replace(0, 1, kEinzug);
    return t;
}
// Wraps the word in single quotes and turns each quote inside into close, escaped quote, reopen,
// so it's becomes 'it'\''s'.
QString shellWort(const QString& wort) {
    QString w = wort;
    return QLatin1Char('\'') + w.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}
void testModus(bool an) { g_test = an; }
bool imTestModus() { return g_test; }
void antwortenVorgeben(const QList<int>& antworten) { g_antworten = antworten; }
const QList<Eintrag>& protokoll() { return g_protokoll; }
// Clears the queued answers as well, so answers left over from one test do not reach the next.
void protokollLeeren() {
    g_protokoll.clear();
    g_antworten.clear();
}
}  // namespace Meldung
