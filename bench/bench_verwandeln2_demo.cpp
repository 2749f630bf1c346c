// Shows the word chain on a data store (the sample store's folder as the first argument) for child Emma
// of class 1a, with a chain in progress: "hart" became "Bart", then z was put on tile 3 and checked.
// With "seite" it shows the teacher window with Emma's word-chain statistics page instead.
#include <QListWidget>
#include <QTimer>

#include "demoablage.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "exercises/words/verwandeln2.h"
#include "platform/anwendung.h"
#include "platform/formular.h"
#include "teacher/einst0.h"
#include "teacher/lehrerfenster.h"

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return 2;
    DatenablagePfad = args[1] + QLatin1Char('/');
    AktuelleKlasse = QStringLiteral("1a");
    AktuellesKind = QStringLiteral("Emma");
    WortketteRegistrieren();
    CoreFensterRegistrieren();
    LehrerFensterRegistrieren();

    if (args.contains(QStringLiteral("seite"))) {
        auto* lehrer = static_cast<einst0*>(Formular::holen(QStringLiteral("einst0")));
        lehrer->Show();
        Formular* konten = Formular::finden(QStringLiteral("einstKonten"));
        auto* list1 = konten->findChild<QListWidget*>(QStringLiteral("List1"));
        list1->setCurrentRow(0);
        File* kinder = konten->findChild<File*>(QStringLiteral("FileKind"));
        for (int i = 0; i < kinder->ListCount(); ++i)
            if (kinder->List(i) == QStringLiteral("Emma._")) kinder->Selection(i);
        lehrer->Toolbar1_ButtonClick(QStringLiteral("Verwandeln2"));
        return app.exec();
    }

    auto* w = static_cast<Verwandeln2*>(Formular::holen(QStringLiteral("Verwandeln2")));
    int start = 0;
    for (int p = 0; p < KettenStartwoerter; ++p)
        if (QString::fromUtf8(KettenRohStart[p]) == QStringLiteral("hart")) start = p;
    Uebungsfenster::zufallsquelleSetzen([start] { return (start + 0.5) / KettenStartwoerter; });
    w->Show();
    QTimer::singleShot(200, w, [w] {
        for (const char* name : {"LinksRechts(0)", "LinksRechts(0)", "schalter(1)", "kontrolle", "schalter(2)", "kontrolle"})
            if (w->istGeladen()) Demo::klick(w->findChild<QWidget*>(QString::fromUtf8(name)));
    });
    return app.exec();
}
