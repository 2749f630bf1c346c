/*
 * Wraps a parsed film in a widget. setMovie reads and parses the file and builds a fresh
 * Swf::Ablauf. The frame timer advances that Ablauf one step per tick and repaints, and paintEvent
 * hands it the painter and the widget's whole area. taktPruefen runs again after every change that
 * can matter (loading, play state, each tick, show and hide), so the timer runs only while a film
 * is loaded, the widget is visible and ablauf_->bewegtSich() is true.
 */
#include "platform/film/shockwaveflash.h"

#include <QPainter>
#include <QTimerEvent>

#include "platform/film/swfablauf.h"
#include "platform/pfade.h"

ShockwaveFlash::ShockwaveFlash(QWidget* parent) : QWidget(parent) {}

ShockwaveFlash::ShockwaveFlash(const QString& name, QWidget* parent) : QWidget(parent) { setObjectName(name); }

ShockwaveFlash::~ShockwaveFlash() = default;

void ShockwaveFlash::setMovie(const QString& pfad) {
    movie_ = pfad;
    // The old film is dropped before loading, so a path that cannot be read or parsed leaves no
    // film rather than the previous one.
    ablauf_.reset();
    if (!pfad.isEmpty()) {
        if (auto film = Swf::dateiLesen(Pfad::aufloesen(pfad))) ablauf_ = std::make_unique<Swf::Ablauf>(film);
    }
    taktPruefen();
    update();
}

void ShockwaveFlash::setPlaying(bool an) {
    if (!ablauf_) return;
    ablauf_->setSpielt(an);
    taktPruefen();
}

bool ShockwaveFlash::Playing() const { return ablauf_ && ablauf_->spielt(); }

int ShockwaveFlash::aktuellesBild() const { return ablauf_ ? ablauf_->bild() : 0; }

int ShockwaveFlash::bilderzahl() const { return ablauf_ ? ablauf_->film().bilderzahl() : 0; }

int ShockwaveFlash::taktMs() const { return ablauf_ ? ablauf_->film().taktMs() : 0; }

void ShockwaveFlash::weiter() {
    if (!ablauf_) return;
    ablauf_->takt();
    taktPruefen();
    update();
}

QImage ShockwaveFlash::bild(int k, const QSize& groesse) const {
    return Swf::bildRendern(ablauf_ ? ablauf_->filmZeiger() : nullptr, k, groesse);
}

void ShockwaveFlash::taktPruefen() {
    if (ablauf_ && isVisible() && ablauf_->bewegtSich()) {
        // Started only when not already running, so a repeated check does not restart the current
        // interval.
        if (!takt_.isActive()) takt_.start(ablauf_->film().taktMs(), Qt::PreciseTimer, this);
    } else {
        takt_.stop();
    }
}

void ShockwaveFlash::paintEvent(QPaintEvent*) {
    if (!ablauf_) return;
    QPainter p(this);
    ablauf_->zeichnen(p, QRectF(rect()));
}

void ShockwaveFlash::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    taktPruefen();
}

void ShockwaveFlash::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    taktPruefen();
}

void ShockwaveFlash::timerEvent(QTimerEvent* e) {
    // Timers other than the frame timer belong to the base class.
    if (e->timerId() != takt_.timerId()) {
        QWidget::timerEvent(e);
        return;
    }
    weiter();
}
