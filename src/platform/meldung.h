// The one message box service: German texts, title and icon as given; tests script the answers.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Button and icon flags and answers, with the numbers the windows were written with.
enum MsgBoxFlag {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgBoxAntwort { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// A line of the text that Meldung::befehlszeile made is a command: the box shows it on a line of its own, in a
// fixed font, never wrapped, in a field that can be selected and copied (Ctrl+C with nothing selected copies
// the field's commands); the box fits the screen, and its text can be selected too. Only that mark makes a
// command: a line that merely begins with blanks stays text.
int MsgBox(const QString& text, int flags = vbOKOnly, const QString& titel = QString());

namespace Meldung {

// A command for a terminal as a line of a message (see MsgBox), marked as such; each line of a command that
// spans several is marked. The log and the error output show it indented by four blanks.
QString befehlszeile(const QString& befehl);
// A text with commands as read where no box shows it (a label, a log): each command indented by four blanks.
QString alsText(const QString& text);
// A word of a shell command, quoted so that the shell passes it on as it is, whatever it holds.
QString shellWort(const QString& wort);

struct Eintrag {
    QString text;    // as read: each command indented by four blanks
    QStringList befehle;  // the command lines, in the order the text gives them
    QString titel;   // as shown ("Kritzelhafen" for an empty title)
    int knoepfe = 0; // flags & 7
    int symbol = 0;  // flags & 0x70
    int antwort = 0;
};

// Test mode: nothing is shown, answers come from the script (else the default button), all is logged.
void testModus(bool an);
bool imTestModus();
void antwortenVorgeben(const QList<int>& antworten);
const QList<Eintrag>& protokoll();
void protokollLeeren();

}  // namespace Meldung
