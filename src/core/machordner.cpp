#include "core/machordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/ablagerechte.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/warten.h"

bool MachOrdner(const QString& pfad) {
    const QString ordner = Pfad::aufloesen(pfad);
    Ablagerechte::ordnerAnlegen(ordner);  // one level; the outcome is judged by the write test
    Warten::ereignisseVerarbeiten();
    // Under a temporary name of the write layer: a name of this test alone (workstations testing one store at
    // once never meet), never listed, and removed as the layer's leftovers are when the test is cut off.
    const QString test = Speichern::vorlaeufigerName(ordner + QStringLiteral("/texxxst.txt"));
    if (!QFileInfo(ordner).isDir()) return false;
    bool gut = false;
    {
        QFile f(test);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
        gut = f.write("tst\r\n") == 5 && f.flush();
    }
    Warten::ereignisseVerarbeiten();
    QFile::remove(test);
    Warten::ereignisseVerarbeiten();
    return gut;
}
