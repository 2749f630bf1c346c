// What the tests of the initial-sound windows share: the store and the windows set up for child Ben of
// class 1a, a main menu that counts how often a door shows it, scripted draws, clicks by control name.
#pragma once

#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/corefenster.h"
#include "core/global.h"
#include "exercises/sounds/anlautfenster_registrieren.h"
#include "exercises/sounds/zufallsquelle.h"
#include "platform/klang.h"
#include "testumgebung.h"

namespace Anlauttest {

inline int hauptGezeigt = 0;

class Menue : public Formular {
public:
    Menue() : Formular(QStringLiteral("Haupt")) { resize(100, 100); }

protected:
    void Form_Activate() override { ++hauptGezeigt; }
};

// A copy of the small store for Ben of 1a with the windows registered; "" when the store is missing.
inline QString einrichten(const QTemporaryDir& tmp) {
    Testumgebung::einrichten(tmp);
    const QString ablage = Testumgebung::ablageKopieren(tmp);
    DatenablagePfad = ablage;
    AktuelleKlasse = QStringLiteral("1a");
    AktuellesKind = QStringLiteral("Ben");
    AnlautfensterRegistrieren();
    CoreFensterRegistrieren();
    Formular::registrieren(QStringLiteral("Haupt"), [] { return new Menue; });
    return ablage;
}

// Sounds played since the log was cleared, as store paths.
inline QStringList gespielt() {
    QStringList l;
    for (const auto& e : Klang::protokoll()) l << e.datei.mid(DatenablagePfad.size());
    return l;
}

// The given numbers first, then random ones.
inline std::function<double()> skript(const QList<double>& zahlen) {
    auto rest = std::make_shared<QList<double>>(zahlen);
    auto zufall = std::make_shared<Zufallsquelle>();
    return [rest, zufall] { return rest->isEmpty() ? (*zufall)() : rest->takeFirst(); };
}

// A window under test, opened by its name with scripted draws, its controls found by name.
template <class W>
struct Fensterprobe {
    QPointer<W> w;

    template <typename T = QWidget>
    T* ctl(const QString& name) {
        T* c = w->template findChild<T*>(name);
        if (!c) qFatal("control %s missing", qPrintable(name));
        return c;
    }
    void klick(const QString& name) {
        QWidget* c = ctl(name);
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    }
    void schliessen() {
        if (w && w->istGeladen()) w->Unload();
        QTRY_VERIFY(!w);
    }
    void oeffnen(const QString& name, const QList<double>& zahlen) {
        schliessen();
        w = static_cast<W*>(Formular::holen(name));
        w->Zufall.skript = skript(zahlen);
        w->Show();
        QTRY_VERIFY(w->isVisible());
        Klang::protokollLeeren();
    }
};

}  // namespace Anlauttest
