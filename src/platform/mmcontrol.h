// A multimedia control for wave files: open a file to read its length, play it, close it.
// The windows drive it by its properties and commands, as they would the Windows control.
#pragma once

#include <QString>
#include <memory>

namespace Klang {
class Spur;
}

class MMControl {
public:
    MMControl();
    ~MMControl();
    MMControl(const MMControl&) = delete;
    MMControl& operator=(const MMControl&) = delete;

    bool Notify = false;     // kept; no completion messages are sent
    bool Wait = false;       // the next command completes before it returns; applies to one command
    bool Shareable = false;  // kept; every control has a device of its own
    QString DeviceType;      // "Waveaudio"
    QString FileName;

    // "Open", "Play", "Stop", "Close" (any letter case). Unknown commands set Error.
    void Command(const QString& befehl);

    int Length() const { return m_laenge; }  // milliseconds of the open file, 0 when none is open
    int Error() const { return m_fehler; }   // 0 when the last command succeeded
    bool offen() const { return m_offen; }
    bool spielt() const;

private:
    void oeffnen();
    void abspielen(bool warten);
    void schliessen();

    std::unique_ptr<Klang::Spur> m_spur;
    QString m_datei;  // as given at Open
    bool m_offen = false;
    int m_laenge = 0;
    int m_fehler = 0;
};
