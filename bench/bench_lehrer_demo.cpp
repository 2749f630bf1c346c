// Shows the teacher window with the accounts page on a temporary data store with one class and two
// children. Arguments: "kind" chooses the class and the first child, "seite" also opens the general settings
// page, "code" opens the teacher code page ("hedda": as on a computer with the voice Hedda), "neu" opens the
// new-child frame.
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "core/corefenster.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "platform/anwendung.h"
#include "platform/formular.h"
#include "platform/speech/systemstimmen.h"
#include "teacher/einst0.h"
#include "teacher/lehrerfenster.h"

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir tmp;
    DatenablagePfad = tmp.path() + QStringLiteral("/ablage/");
    QDir().mkpath(DatenablagePfad + QStringLiteral("klassen"));
    KlasseAnlegen(QStringLiteral("1a"));
    KlasseAnlegen(QStringLiteral("2b"));
    KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna"));
    KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Jörg"));
    Satzdatei(DatenablagePfad + QStringLiteral("vzrb.dem")).setText(6, QStringLiteral("Logox"));  // as start-up writes it

    CoreFensterRegistrieren();
    LehrerFensterRegistrieren();
    Formular* lehrer = Formular::holen(QStringLiteral("einst0"));
    lehrer->Show();

    if (args.contains(QStringLiteral("kind")) || args.contains(QStringLiteral("seite"))) {
        Formular* konten = Formular::finden(QStringLiteral("einstKonten"));
        auto* list1 = konten->findChild<QListWidget*>(QStringLiteral("List1"));
        list1->setCurrentRow(0);
        konten->findChild<File*>(QStringLiteral("FileKind"))->Selection(0);
        if (args.contains(QStringLiteral("seite"))) static_cast<einst0*>(lehrer)->Toolbar1_ButtonClick(QStringLiteral("Allgemein"));
    }
    if (args.contains(QStringLiteral("hedda")))
        Systemstimmen::fuerTestsSetzen(Systemstimmen::installierte() +
                                       QList<Systemstimme>{{Systemstimme::Art::Espeak, QStringLiteral("de"),
                                                            QStringLiteral("Microsoft Hedda Desktop - German")}});
    if (args.contains(QStringLiteral("code"))) static_cast<einst0*>(lehrer)->Toolbar1_ButtonClick(QStringLiteral("Code"));
    if (args.contains(QStringLiteral("neu"))) {
        Formular* konten = Formular::finden(QStringLiteral("einstKonten"));
        konten->findChild<QPushButton*>(QStringLiteral("cmdNeuesKind"))->click();
    }
    return app.exec();
}
