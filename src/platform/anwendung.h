// The application object: an error that no handler caught becomes a German message, not a crash.
#pragma once

#include <QApplication>

class Anwendung : public QApplication {
public:
    Anwendung(int& argc, char** argv);
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};
