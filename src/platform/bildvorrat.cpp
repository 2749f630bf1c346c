/*
 * Makes pictures ahead on a background thread and hands each out once by key. Every Bildvorrat
 * joins a shared list, and while the list is empty a new instance also adds a post routine that
 * waits for the threads of all listed instances. anlegen marks keys pending under the mutex before
 * its thread makes them, and nehmen sleeps on the condition until its key leaves the pending set.
 * Svgbildsatz builds on this: it caches pixmaps and draws a picture itself when nothing was made
 * ahead.
 */
#include "platform/bildvorrat.h"

#include <QCoreApplication>

#include "platform/svgbild.h"

namespace {
QList<Bildvorrat*>& alle() {
    static QList<Bildvorrat*> a;
    return a;
}
// Before the application goes: a maker may still need its fonts.
void alleAbwarten() {
    for (Bildvorrat* v : alle()) v->abwarten();
}
}  // namespace

Bildvorrat::Bildvorrat() {
    if (alle().isEmpty()) qAddPostRoutine(alleAbwarten);
    alle() << this;
}

Bildvorrat::~Bildvorrat() {
    abwarten();
    alle().removeAll(this);
}

void Bildvorrat::anlegen(const QList<QPair<QString, Macher>>& liste) {
    QList<QPair<QString, Macher>> neu;
    {
        std::lock_guard l(sperre_);
        for (const auto& eintrag : liste) {
            // Keys already made or pending are skipped, so repeating a list starts nothing new.
            if (fertig_.contains(eintrag.first) || offen_.contains(eintrag.first)) continue;
            offen_.insert(eintrag.first);
            neu << eintrag;
        }
    }
    if (neu.isEmpty()) return;
    // Joining before faden_ is replaced means there is one making thread at a time.
    abwarten();  // the earlier thread has its list and ends by itself, soon
    faden_ = Faden([this, neu] {
        for (const auto& [schluessel, machen] : neu) {
            QImage bild = machen();
            std::lock_guard l(sperre_);
            // A null image is not stored, so nehmen then returns null and the caller draws the
            // picture itself.
            if (!bild.isNull()) fertig_.insert(schluessel, std::move(bild));
            offen_.remove(schluessel);
            // Waking takers after each picture means a taker of an early key need not wait for the
            // whole list.
            fertigMeldung_.notify_all();
        }
    });
}


QImage Bildvorrat::nehmen(const QString& schluessel) {
    std::unique_lock l(sperre_);
    fertigMeldung_.wait(l, [&] { return !offen_.contains(schluessel); });
    // take removes the entry, so a second call for the same key gets a null image.
    return fertig_.take(schluessel);
}

bool Bildvorrat::vorgesehen(const QString& schluessel) {
    std::lock_guard l(sperre_);
    return fertig_.contains(schluessel) || offen_.contains(schluessel);
}

void Bildvorrat::abwarten() {
    if (faden_.joinable()) faden_.join();
}

Svgbildsatz::Svgbildsatz(QStringList namen, std::function<QByteArray(const QString&)> svg)
    : namen_(std::move(namen)), svg_(std::move(svg)) {}

QPixmap Svgbildsatz::bild(const QString& name) {
    if (auto it = fertig_.constFind(name); it != fertig_.constEnd()) return *it;
    const QByteArray svg = svg_(name);
    // An empty SVG text means the name is outside the set, and nothing is cached for it.
    if (svg.isEmpty()) return QPixmap();
    QImage bild = vorrat_.nehmen(name);
    // The picture was never listed, was taken already, or failed to draw on the thread.
    if (bild.isNull()) bild = SvgDatenZeichnen(svg);
    return fertig_[name] = QPixmap::fromImage(std::move(bild));
}

void Svgbildsatz::vorzeichnen() {
    if (vorgezeichnet_) return;
    vorgezeichnet_ = true;
    QList<QPair<QString, Bildvorrat::Macher>> liste;
    for (const QString& name : namen_) liste << qMakePair(name, Bildvorrat::Macher([name, svg = svg_] { return SvgDatenZeichnen(svg(name)); }));
    vorrat_.anlegen(liste);
}
