// Pictures made ahead on a thread of their own and taken once each by their key, so that a window that
// opens finds them made: a taker waits for a picture the thread is still at (making it twice would cost
// more), and one that was never listed or is taken already it makes itself.
#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/faden.h"

class Bildvorrat {
public:
    using Macher = std::function<QImage()>;

    Bildvorrat();
    ~Bildvorrat();
    Bildvorrat(const Bildvorrat&) = delete;
    Bildvorrat& operator=(const Bildvorrat&) = delete;

    // Starts making those listed that are neither made nor under way, after the pictures of an earlier
    // call. Made on another thread: a maker uses nothing of a window.
    void anlegen(const QList<QPair<QString, Macher>>& liste);
    // The picture made ahead for the key, waiting while the thread is at it; a null image when none is.
    QImage nehmen(const QString& schluessel);
    // Whether the key is made or under way.
    bool vorgesehen(const QString& schluessel);
    // Returns once the thread has made its list.
    void abwarten();

private:

    std::mutex sperre_;
    std::condition_variable fertigMeldung_;
    QHash<QString, QImage> fertig_;
    QSet<QString> offen_;
    Faden faden_;
};

// Pictures drawn from SVG texts of the program, by name: drawn ahead on a thread with vorzeichnen(),
// kept once taken (on the window thread).
class Svgbildsatz {
public:
    // namen: every picture of the set; svg: a name's SVG text, empty for a name outside the set.
    Svgbildsatz(QStringList namen, std::function<QByteArray(const QString&)> svg);
    // A null picture for a name outside the set.
    QPixmap bild(const QString& name);
    // Starts drawing them all (the first call only).
    void vorzeichnen();

private:
    QStringList namen_;
    std::function<QByteArray(const QString&)> svg_;
    Bildvorrat vorrat_;
    QHash<QString, QPixmap> fertig_;
    bool vorgezeichnet_ = false;
};
