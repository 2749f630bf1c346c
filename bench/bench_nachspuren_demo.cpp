// Opens letter tracing on a copy of a sample store for the child Anna of class 1a.
//   bench_nachspuren_demo STORE [einstieg | uebung | test | seite]
// "uebung" presses the key m after a moment, "test" answers wrong once; "seite" opens the teacher page
// for the first child of the first class.
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "demoablage.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "exercises/tracing/nachspuren0.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "teacher/einst0.h"
#include "teacher/lehrerfenster.h"

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return 2;
    QTemporaryDir tmp;
    Demo::ablageKopieren(args[1], tmp);
    NachspurenRegistrieren();
    CoreFensterRegistrieren();
    LehrerFensterRegistrieren();
    const QString was = args.value(2);
    if (was == QLatin1String("seite")) {
        Formular* lehrer = Formular::holen(QStringLiteral("einst0"));
        lehrer->Show();
        Formular* konten = Formular::finden(QStringLiteral("einstKonten"));
        konten->findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(0);
        konten->findChild<File*>(QStringLiteral("FileKind"))->Selection(0);
        static_cast<einst0*>(lehrer)->Toolbar1_ButtonClick(QStringLiteral("Nachspuren"));
        return app.exec();
    }
    AktuelleKlasse = QStringLiteral("1a");
    AktuellesKind = QStringLiteral("Anna");
    const QString name = was == QLatin1String("uebung") ? QStringLiteral("Nachspuren1")
                         : was == QLatin1String("test") ? QStringLiteral("Nachspuren2")
                                                        : QStringLiteral("Nachspuren0");
    Formular* fenster = Formular::holen(name);
    fenster->Show();
    if (was == QLatin1String("uebung") || was == QLatin1String("test"))
        QTimer::singleShot(300, fenster, [fenster, was] {
            if (Bild* t = fenster->findChild<Bild*>(feldName(QStringLiteral("Taste"), was == QLatin1String("test") ? 33 : 35)))
                t->MouseDown();
        });
    return app.exec();
}
