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
// The end from outside: a termination signal ends the program as beenden() does, and the desktop
// session's end first stores every open window's work. Set up once, by the application.
void endeAbfangen();
bool beendet();
int code();  // the exit status of the end noted
void testModus(bool an);  // beenden() only notes it
void zuruecksetzen();
}  // namespace Programm
