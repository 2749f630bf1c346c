// The pictures decoded ahead while the program starts are the ones the start window, the menu and the
// backdrop then ask for, at the same sizes: a picture asked for at another size would find nothing
// decoded and cost its decoding again.
#include <QTemporaryDir>
#include <QtTest>

#include "core/bilder.h"
#include "core/corefenster.h"
#include "core/frmstart.h"
#include "core/global.h"
#include "core/mdlsystem.h"
#include "core/temp.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/formular.h"
#include "testumgebung.h"

class TstStartbilder : public QObject {
    Q_OBJECT

private slots:
    void vorgeladenIstGefragt() {
        QTemporaryDir tmp;
        Testumgebung::einrichten(tmp);
        Programm::testModus(true);
        const QString ablage = Testumgebung::ablageKopieren(tmp);
        QVERIFY(!ablage.isEmpty());
        RegWertSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kritzelhafen 3"), QStringLiteral("Datenablage"), ablage,
                         false, true);
        frmStart::setInstanzSperre(tmp.path() + QStringLiteral("/sperre"));
        frmStart::setBildschirmSonde([] { return frmStart::Bildschirm{1024, 96}; });

        // As the program starts: the preload first, then the start window, which hands over to the menu.
        StartbilderVorladen();
        CoreFensterRegistrieren();
        Formular::holen(QStringLiteral("frmStart"))->Show();
        QTRY_VERIFY(Formular::finden(QStringLiteral("Haupt")) && Formular::finden(QStringLiteral("Haupt"))->isVisible());
        QVERIFY(!Programm::beendet());
        // Every picture of the menu and the backdrop, those of pages not shown yet included.
        Formular* haupt = Formular::finden(QStringLiteral("Haupt"));
        for (QWidget* w : haupt->findChildren<QWidget*>() + Temp::instanz().findChildren<QWidget*>())
            if (auto* b = dynamic_cast<Bild*>(w)) b->Picture();

        QVERIFY2(KunstbilderVerfehlt().isEmpty(), qPrintable(QStringLiteral("asked for at another size: ") + KunstbilderVerfehlt().join(u' ')));
        QVERIFY2(KunstbilderUngenommen().isEmpty(), qPrintable(QStringLiteral("never asked for: ") + KunstbilderUngenommen().join(u' ')));
        frmStart::setBildschirmSonde(nullptr);
        frmStart::InstanzFreigeben();
    }
};

QTEST_MAIN(TstStartbilder)
#include "tst_startbilder.moc"
