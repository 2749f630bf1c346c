// Opens flash reading on a copy of a sample store for the child Anna of class 1a.
//   bench_blitzlesen_demo STORE [aufgabe | falsch | schalter | seite | ansicht]
// "aufgabe" starts a task and leaves its three pictures showing, "falsch" then clicks a wrong one; "schalter" turns the automatic off so that
// all three switches show; "seite" opens the teacher page instead, "ansicht" the teacher page with the
// picture view of the first word.
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "demoablage.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "exercises/reading/blitzlesen.h"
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
    CoreFensterRegistrieren();
    LehrerFensterRegistrieren();
    BlitzlesenRegistrieren();
    const QString was = args.value(2);
    if (was == QLatin1String("seite") || was == QLatin1String("ansicht")) {
        Formular* lehrer = Formular::holen(QStringLiteral("einst0"));
        lehrer->Show();
        Formular* konten = Formular::finden(QStringLiteral("einstKonten"));
        konten->findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(0);
        konten->findChild<File*>(QStringLiteral("FileKind"))->Selection(0);
        static_cast<einst0*>(lehrer)->Toolbar1_ButtonClick(QStringLiteral("Blitzlesen"));
        if (was == QLatin1String("ansicht")) {
            Formular* seite = Formular::finden(QStringLiteral("einstBlitzlesen"));
            auto* liste = seite->findChild<QListWidget*>(QStringLiteral("BilderListe"));
            liste->setCurrentRow(0);
            emit liste->itemClicked(liste->item(0));
        }
        return app.exec();
    }
    AktuelleKlasse = QStringLiteral("1a");
    AktuellesKind = QStringLiteral("Anna");
    Formular* fenster = Formular::holen(QStringLiteral("Blitzlesen"));
    fenster->Show();
    if (was == QLatin1String("schalter")) fenster->findChild<Bild*>(QStringLiteral("Image1(4)"))->Click();
    if (was == QLatin1String("aufgabe") || was == QLatin1String("falsch"))
        QTimer::singleShot(300, fenster, [fenster, was] {
            auto* blitz = static_cast<Blitzlesen*>(fenster);
            blitz->findChild<Bild*>(QStringLiteral("Image2"))->Click();
            if (was == QLatin1String("falsch") && blitz->istGeladen())
                blitz->findChild<Bild*>(feldName(QStringLiteral("Image3"), (blitz->zielplatz() + 1) % 3))->Click();
        });
    return app.exec();
}
