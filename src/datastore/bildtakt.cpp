/*
 * Throttles display updates to one per 16 ms frame. Bildtakt queues label texts and a progress bar
 * value and applies them together, at once when a frame has passed or else by a single-shot timer
 * for the rest of the frame. Maltakt does the same to a window's update requests through an event
 * filter.
 */
#include "datastore/bildtakt.h"

#include <QLabel>
#include <QProgressBar>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

Bildtakt::Bildtakt(QObject* eltern) : timer_(new QTimer(eltern)) {
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { jetzt(); });
}

void Bildtakt::text(QLabel* label, const QString& text) {
    for (auto& [l, t] : texte_)
        if (l == label) {
            t = text;
            return bald();
        }
    // A label not yet waiting that already shows the text causes no take-over.
    if (label->text() == text) return;
    texte_.append({label, text});
    bald();
}

void Bildtakt::wert(QProgressBar* balken, int wert) {
    if (!balken_ && balken->value() == wert) return;
    balken_ = balken;
    wert_ = wert;
    bald();
}

void Bildtakt::bald() {
    // Example: 10 ms after the last take-over the timer starts for 6 ms; a running timer is left
    // alone, so later changes ride on it.
    if (!zuletzt_.isValid() || zuletzt_.elapsed() >= kBildMs) return jetzt();
    if (!timer_->isActive()) timer_->start(int(kBildMs - zuletzt_.elapsed()));
}

void Bildtakt::jetzt() {
    timer_->stop();
    // With nothing waiting the clock is not restarted, so the next change is not delayed.
    if (texte_.isEmpty() && !balken_) return;
    // Set here, painted together by the next pass of the event loop; the bar paints itself when it moves.
    for (const auto& [l, t] : std::as_const(texte_))
        if (l) l->setText(t);
    texte_.clear();
    if (balken_) balken_->setValue(wert_);
    balken_ = nullptr;
    zuletzt_.restart();
}

Maltakt::Maltakt(QWidget* fenster) : QObject(fenster), fenster_(fenster), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, this, [this] {
        durchlassen_ = true;
        QEvent e(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(fenster_, &e);
        durchlassen_ = false;
    });
    fenster->installEventFilter(this);
}

bool Maltakt::eventFilter(QObject* ziel, QEvent* e) {
    if (ziel != fenster_ || e->type() != QEvent::UpdateRequest) return false;
    // The timer's own request passes through durchlassen_; every passing request restarts the
    // clock, and one swallowed early starts the timer that sends it later.
    if (durchlassen_ || !zuletzt_.isValid() || zuletzt_.elapsed() >= Bildtakt::kBildMs) {
        timer_->stop();
        zuletzt_.restart();
        return false;
    }
    if (!timer_->isActive()) timer_->start(int(Bildtakt::kBildMs - zuletzt_.elapsed()));
    return true;
}
