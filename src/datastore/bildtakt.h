// Progress painted at the screen's pace: a download passes thousands of files a second, a screen shows
// about sixty pictures. New texts and bar values are taken over at most once a frame; the last one is
// always shown, at the latest one frame later (the timer needs events handled) or at jetzt().
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class QLabel;
class QProgressBar;
class QTimer;
class QWidget;

class Bildtakt {
public:
    static constexpr int kBildMs = 16;  // one frame of a 60 Hz screen, in real time whatever the time scale

    explicit Bildtakt(QObject* eltern);

    void text(QLabel* label, const QString& text);
    void wert(QProgressBar* balken, int wert);
    // Takes over what waits, now: before a step shows its end or its rows change.
    void jetzt();

private:
    void bald();

    QTimer* timer_;
    QElapsedTimer zuletzt_;
    QList<QPair<QPointer<QLabel>, QString>> texte_;
    QPointer<QProgressBar> balken_;
    int wert_ = 0;
};

// A whole window painted at most once a frame: with the time scale near zero its scene's timers tick every
// millisecond, and a paint for each tick starved the download. A paint asked for within a frame of the last
// one waits for the frame's end; what is asked meanwhile is painted with it.
class Maltakt : public QObject {
public:
    explicit Maltakt(QWidget* fenster);

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override;

private:
    QWidget* fenster_;
    QTimer* timer_;
    QElapsedTimer zuletzt_;
    bool durchlassen_ = false;
};
