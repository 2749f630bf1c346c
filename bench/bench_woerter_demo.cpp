// Opens a window of the word exercises on a copy of a sample store (argument 1, default the test store of
// the build). Arguments: "seite" shows the teacher page "Wörter schreiben" for Ben (stage 3), "achtzehn" the
// page for Finn (stage 18), "kriterien" the page's criteria table; otherwise the writing window for Ben
// with "Rute" and, with "mitte", its first two letters written and a wrong letter pressed.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "core/corefenster.h"
#include "core/global.h"
#include "exercises/words/woerterfenster.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/formular.h"
#include "platform/steuerelemente.h"
#include "teacher/lehrerfenster.h"

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    QStringList args = app.arguments();
    QString quelle = QStringLiteral(KH_DEMO_TESTSTORE);
    for (const QString& a : args.mid(1))
        if (a.contains(QLatin1Char('/'))) quelle = a;
    QTemporaryDir tmp;
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), quelle, tmp.path() + QStringLiteral("/ablage")});
    DatenablagePfad = tmp.path() + QStringLiteral("/ablage/");
    CoreFensterRegistrieren();
    LehrerFensterRegistrieren();
    WoerterFensterRegistrieren();
    AktuelleKlasse = QStringLiteral("1a");
    AktuellesKind = QStringLiteral("Ben");
    if (args.contains(QStringLiteral("seite")) || args.contains(QStringLiteral("achtzehn")) || args.contains(QStringLiteral("kriterien"))) {
        if (args.contains(QStringLiteral("achtzehn"))) {
            AktuelleKlasse = QStringLiteral("2b");
            AktuellesKind = QStringLiteral("Finn");
        }
        Formular* seite = Formular::holen(QStringLiteral("einstDurchgliedern"));
        seite->Show();
        if (args.contains(QStringLiteral("kriterien")))
            static_cast<Klicklabel*>(seite->findChild<QWidget*>(QStringLiteral("lblKriterien")))->MouseDown();
        return app.exec();
    }
    if (args.contains(QStringLiteral("verwandeln"))) {
        Formular* v = Formular::holen(QStringLiteral("verwandeln"));
        v->Show();
        if (args.contains(QStringLiteral("platziert")))
            QTimer::singleShot(300, v, [v] { static_cast<Bild*>(v->findChild<QWidget*>(QStringLiteral("schalter(2)")))->MouseDown(); });
        if (args.contains(QStringLiteral("einst"))) Formular::holen(QStringLiteral("einstVerwandeln1"))->Show();
        return app.exec();
    }
    Formular* f = Formular::holen(QStringLiteral("durchgliedern2"));
    f->Show();
    if (args.contains(QStringLiteral("mitte"))) {
        QTimer::singleShot(300, f, [f] {
            auto taste = [f](int i) { static_cast<Bild*>(f->findChild<QWidget*>(feldName(QStringLiteral("Taste"), i)))->MouseDown(); };
            taste(4);   // R
            taste(7);   // Uk
            taste(30);  // x: not in the word
        });
    }
    return app.exec();
}
