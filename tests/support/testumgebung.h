// Shared set-up of the tests: a temporary world (registry, environment, data store) and small helpers.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QWidget;

namespace Testumgebung {
// Message boxes scripted, registry in the temporary folder, waits shortened.
void einrichten(const QTemporaryDir& tmp);
// A copy of the small sample store in a fresh folder below tmp (empty string when the generator did not run).
QString ablageKopieren(const QTemporaryDir& tmp, const QString& name = QStringLiteral("ablage"));
// Writes bytes to a file, creating folders.
void schreibeDatei(const QString& pfad, const QByteArray& inhalt);
QByteArray leseDatei(const QString& pfad);
// Every file below a folder, hidden ones too, as sorted paths relative to it.
QStringList dateienUnter(const QString& ordner);
// How often a sound whose path ends in this name was asked to play (the sound layer's log).
int gespielt(const QString& name);
// A left click near the top-left corner of a control, where a picture button takes it.
void klick(QWidget* w);

// A folder nobody can write into, root included (the tests run as root): an empty tmpfs mounted over it,
// filled by the test, then made read-only by sperren(); unmounted when this goes. ok() is false where this
// process may not mount.
class NurLesenOrdner {
public:
    explicit NurLesenOrdner(const QString& ordner);
    ~NurLesenOrdner();
    NurLesenOrdner(const NurLesenOrdner&) = delete;
    NurLesenOrdner& operator=(const NurLesenOrdner&) = delete;
    bool ok() const { return eingehaengt_; }
    bool sperren();

private:
    QString ordner_;
    bool eingehaengt_ = false;
};
}  // namespace Testumgebung
