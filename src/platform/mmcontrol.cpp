/*
 * Runs the control's commands on one Klang::Spur: Open reads the file's length through Klang and
 * keeps the name, Play hands that kept file to the track and logs every attempt, waiting for the
 * end when Wait was set, Stop halts the track and Close forgets the file. Each command clears
 * Error first and sets one of three numbers when it fails.
 */
#include "platform/mmcontrol.h"

#include "platform/klang.h"

namespace {
// Error numbers in the style of the multimedia interface.
constexpr int kDateiFehlt = 275;     // cannot find or read the file
constexpr int kNichtOffen = 263;     // no file open
constexpr int kUnbekannt = 261;      // command not known
}  // namespace

MMControl::MMControl() : m_spur(std::make_unique<Klang::Spur>()) {}
MMControl::~MMControl() = default;

void MMControl::Command(const QString& befehl) {
    // Wait is read and reset before the command runs, so it holds for this one command only, even
    // an unknown one.
    const bool warten = Wait;
    Wait = false;
    m_fehler = 0;
    const QString b = befehl.trimmed().toLower();
    if (b == QLatin1String("open")) oeffnen();
    else if (b == QLatin1String("play")) abspielen(warten);
    else if (b == QLatin1String("stop")) m_spur->anhalten();
    else if (b == QLatin1String("close")) schliessen();
    else m_fehler = kUnbekannt;
}

void MMControl::oeffnen() {
    // Closing first means that a failed Open leaves no file open and Length at 0.
    schliessen();
    const int ms = Klang::laengeMs(FileName);
    if (ms < 0) {
        m_fehler = kDateiFehlt;
        return;
    }
    m_datei = FileName;
    m_laenge = ms;
    m_offen = true;
}

void MMControl::abspielen(bool warten) {
    if (!m_offen) {
        Klang::protokollieren({FileName, warten, false, Klang::Quelle::Multimedia});
        m_fehler = kNichtOffen;
        return;
    }
    const bool ok = m_spur->datei(m_datei);
    Klang::protokollieren({m_datei, warten, ok, Klang::Quelle::Multimedia});
    if (!ok) m_fehler = kDateiFehlt;
    else if (warten) m_spur->bisEnde();
}

void MMControl::schliessen() {
    m_spur->anhalten();
    m_offen = false;
    m_laenge = 0;
    m_datei.clear();
}

bool MMControl::spielt() const { return m_spur->spielt(); }
