#include "core/machordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "core/mdlsystem.h"
#include "platform/pfade.h"
#include "platform/warten.h"

bool MachOrdner(const QString& pfad) {
    const QString ordner = Pfad::aufloesen(pfad);
    QDir().mkdir(ordner);  // one level; the outcome is judged by the write test
    Warten::ereignisseVerarbeiten();
    // A name of this test alone, so that workstations testing one store at once never meet.
    const QString test = ordner + QLatin1Char('/') + Testdateiname(QStringLiteral("texxxst"), QStringLiteral(".txt"));
    {
        QFile f(test);
        if (!QFileInfo(ordner).isDir() || !f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
        if (f.write("tst\r\n") != 5) {
            f.close();
            QFile::remove(test);
            return false;
        }
        if (!f.flush()) return false;
    }
    Warten::ereignisseVerarbeiten();
    QFile::remove(test);
    Warten::ereignisseVerarbeiten();
    return true;
}
