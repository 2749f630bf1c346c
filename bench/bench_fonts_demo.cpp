// Opens letter discrimination on a copy of a sample store for the child Anna of class 1a.
//   bench_fonts_demo STORE [markiert | gross]
// "markiert" marks every target letter but one and one wrong letter and lets the eye check, so that the
// wrong mark shows red; "gross" switches the board to capitals after marking.
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include "demoablage.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "exercises/reading/fonts.h"
#include "platform/anwendung.h"
#include "platform/bild.h"

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return 2;
    QTemporaryDir tmp;
    Demo::ablageKopieren(args[1], tmp);
    CoreFensterRegistrieren();
    FontsRegistrieren();
    AktuelleKlasse = QStringLiteral("1a");
    AktuellesKind = QStringLiteral("Anna");
    auto* fenster = static_cast<fonts*>(Formular::holen(QStringLiteral("fonts")));
    fenster->Show();
    const QString was = args.value(2);
    if (!was.isEmpty())
        QTimer::singleShot(300, fenster, [fenster, was] {
            auto lbl = [fenster](int i) { return fenster->findChild<QLabel*>(feldName(QStringLiteral("Lbl"), i)); };
            auto druecke = [](QWidget* w) {
                QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(w, &e);
            };
            bool ausgelassen = false, falsch = false;
            for (int i = 1; i <= 25 && fenster->istGeladen(); ++i) {
                const bool ziel = lbl(i)->text() == fenster->zielbuchstabe();
                if (ziel && !ausgelassen) ausgelassen = true;
                else if (ziel || !falsch) {
                    falsch = falsch || !ziel;
                    druecke(lbl(i));
                }
            }
            if (!fenster->istGeladen()) return;
            if (was == QLatin1String("gross")) fenster->findChild<Bild*>(feldName(QStringLiteral("padgroß"), 0))->MouseDown();
            else fenster->findChild<Bild*>(QStringLiteral("kontrolle"))->MouseDown();
        });
    return app.exec();
}
