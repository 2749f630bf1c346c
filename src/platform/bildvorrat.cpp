#include "platform/bildvorrat.h"

#include <QCoreApplication>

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
            if (fertig_.contains(eintrag.first) || offen_.contains(eintrag.first)) continue;
            offen_.insert(eintrag.first);
            neu << eintrag;
        }
    }
    if (neu.isEmpty()) return;
    abwarten();  // the earlier thread has its list and ends by itself, soon
    faden_ = std::thread([this, neu] {
        for (const auto& [schluessel, machen] : neu) {
            QImage bild = machen();
            std::lock_guard l(sperre_);
            if (!bild.isNull()) fertig_.insert(schluessel, std::move(bild));
            offen_.remove(schluessel);
            fertigMeldung_.notify_all();
        }
    });
}

void Bildvorrat::einmalAnlegen(const QStringList& schluessel, const std::function<QImage(const QString&)>& machen) {
    if (einmal_) return;
    einmal_ = true;
    QList<QPair<QString, Macher>> liste;
    for (const QString& s : schluessel) liste << qMakePair(s, Macher([s, machen] { return machen(s); }));
    anlegen(liste);
}

QImage Bildvorrat::nehmen(const QString& schluessel) {
    std::unique_lock l(sperre_);
    fertigMeldung_.wait(l, [&] { return !offen_.contains(schluessel); });
    return fertig_.take(schluessel);
}

bool Bildvorrat::vorgesehen(const QString& schluessel) {
    std::lock_guard l(sperre_);
    return fertig_.contains(schluessel) || offen_.contains(schluessel);
}

void Bildvorrat::abwarten() {
    if (faden_.joinable()) faden_.join();
}
