// The keyboard layout page in the teacher window on a data store (default: the tests' small store), for
// class 1a and its first child, to look at.
//   bench_einstpad_demo [STORE] [neu]
//   neu: the name entry for a new layout shown.
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include "core/corefenster.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "platform/anwendung.h"
#include "platform/formular.h"
#include "teacher/einst0.h"
#include "teacher/lehrerfenster.h"

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    const QStringList args = app.arguments();
    QString ablage = QCoreApplication::applicationDirPath() + QStringLiteral("/../teststore/");
    if (args.size() > 1 && QDir(args[1]).exists()) ablage = args[1] + QLatin1Char('/');
    DatenablagePfad = ablage;
    CoreFensterRegistrieren();
    LehrerFensterRegistrieren();
    Formular* lehrer = Formular::holen(QStringLiteral("einst0"));
    lehrer->Show();
    Formular* konten = Formular::finden(QStringLiteral("einstKonten"));
    konten->findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(0);
    konten->findChild<File*>(QStringLiteral("FileKind"))->Selection(0);
    static_cast<einst0*>(lehrer)->Toolbar1_ButtonClick(QStringLiteral("Pad"));
    if (args.contains(QStringLiteral("neu")))
        if (Formular* pad = Formular::finden(QStringLiteral("einstPad")))
            pad->findChild<QPushButton*>(QStringLiteral("cmdPadErzeugen"))->click();
    return app.exec();
}
