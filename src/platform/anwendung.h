// The application object: an error that no handler caught becomes a German message, not a crash.
#pragma once

#include <QApplication>

class Anwendung : public QApplication {
public:
    Anwendung(int& argc, char** argv);
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

// Ending the program at once, as a fatal check does; every open window first stores the child's work.
// Tests switch it to only noting the end.
namespace Programm {
void beenden(int code = 0);
// The end from outside: a termination signal (SIGTERM, SIGHUP, SIGINT) ends the program as beenden()
// does, with what a message box of the stores would say written to the error output instead (nobody may
// be there to answer it); the desktop session's end first stores every open window's work; the connection
// to the display breaking is anzeigeVerloren(). Set up once, by the application.
void endeAbfangen();
// The display is gone: every open window's work is stored without a message box and the program ends
// with code 1, in tests too.
[[noreturn]] void anzeigeVerloren();
bool beendet();
int code();  // the exit status of the end noted
// True once the program's end has begun (beenden(), a signal, the display gone, the application's quit, in
// tests too): from then on the waits for the program's own threads are bounded (platform/faden.h).
bool endetGerade();
// The end while a thread of the program's own still hangs: at once, without waiting for it, with the code of
// the end begun. Tests only note it (ohneWartenBeendet()).
void ohneWartenEnden();
bool ohneWartenBeendet();
void testModus(bool an);  // beenden() only notes it
void zuruecksetzen();
}  // namespace Programm
