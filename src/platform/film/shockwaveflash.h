// The film player control: shows the writing film of a data store path in its area, starts at
// once, loops, scaled whole into the area ("ShowAll") and antialiased. A missing or unreadable
// film leaves the area empty; a hidden player or one without a film does no work.
#pragma once

#include <QBasicTimer>
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

namespace Swf {
class Ablauf;
}

class ShockwaveFlash : public QWidget {
    Q_OBJECT
public:
    explicit ShockwaveFlash(QWidget* parent = nullptr);
    ShockwaveFlash(const QString& name, QWidget* parent);
    ~ShockwaveFlash() override;

    // Loads the film of a full store path (folder names and file name in any letter case) and
    // plays it from its first frame; another path replaces the film, an empty one unloads it.
    void setMovie(const QString& pfad);
    QString Movie() const { return movie_; }

    // true starts the loaded film again where it stands (after a stop action, too).
    void setPlaying(bool an);
    bool Playing() const;

    // What tests and tools look at.
    bool filmGeladen() const { return ablauf_ != nullptr; }
    int aktuellesBild() const;
    int bilderzahl() const;
    int taktMs() const;
    bool arbeitet() const { return takt_.isActive(); }  // the frame timer runs
    void weiter();                                      // one frame interval, as the timer does
    QImage bild(int k, const QSize& groesse) const;     // frame k of the loaded film, drawn afresh

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    void taktPruefen();

    QString movie_;
    std::unique_ptr<Swf::Ablauf> ablauf_;
    QBasicTimer takt_;
};
