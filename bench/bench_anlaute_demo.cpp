// Shows an initial-sound window on a data store (the sample store's folder as the first argument) for
// child Mia of class 2b. Second argument: "bibu" (letters by pictures, one wrong answer given), "vgl"
// (comparing initial sounds, one button pressed), "memo" (the memory, two cards turned), or the name of a
// teacher page key ("Raduzuz", "AnlautVgl", "Unterscheiden", "Memory") to show that page in the teacher window.
#include <QListWidget>
#include <QTimer>

#include "demoablage.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "exercises/sounds/anlautfenster_registrieren.h"
#include "platform/anwendung.h"
#include "platform/formular.h"
#include "teacher/einst0.h"
#include "teacher/lehrerfenster.h"

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return 2;
    DatenablagePfad = args[1] + QLatin1Char('/');
    AktuelleKlasse = QStringLiteral("2b");
    AktuellesKind = QStringLiteral("Mia");
    const QString was = args.size() > 2 ? args[2] : QStringLiteral("bibu");
    AnlautfensterRegistrieren();
    CoreFensterRegistrieren();
    LehrerFensterRegistrieren();

    const QStringList fenster = {QStringLiteral("bibu"), QStringLiteral("vgl"), QStringLiteral("memo")};
    if (!fenster.contains(was)) {
        AktuelleKlasse.clear();
        AktuellesKind.clear();
        auto* lehrer = static_cast<einst0*>(Formular::holen(QStringLiteral("einst0")));
        lehrer->Show();
        Formular* konten = Formular::finden(QStringLiteral("einstKonten"));
        auto* list1 = konten->findChild<QListWidget*>(QStringLiteral("List1"));
        const auto klasse = list1->findItems(QStringLiteral("2b"), Qt::MatchExactly);
        if (!klasse.isEmpty()) list1->setCurrentRow(list1->row(klasse.first()));
        File* kinder = konten->findChild<File*>(QStringLiteral("FileKind"));
        for (int i = 0; i < kinder->ListCount(); ++i)
            if (kinder->List(i) == QStringLiteral("Mia._")) kinder->Selection(i);
        lehrer->Toolbar1_ButtonClick(was);
        return app.exec();
    }

    const QString name = was == QLatin1String("bibu") ? QStringLiteral("Bibu")
                         : was == QLatin1String("vgl") ? QStringLiteral("AnlautVgl")
                                                       : QStringLiteral("Memory");
    Formular* w = Formular::holen(name);
    w->Show();
    QTimer::singleShot(300, w, [w, was] {
        if (was == QLatin1String("memo")) {
            Demo::klick(w->findChild<QWidget*>(QStringLiteral("img(3)")));
            Demo::klick(w->findChild<QWidget*>(QStringLiteral("img(12)")));
        } else {
            Demo::klick(w->findChild<QWidget*>(QStringLiteral("imgKnopf(2)")));
        }
    });
    return app.exec();
}
