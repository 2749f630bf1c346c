// Shows the backdrop with its frame pictures placed around an 800 x 600 stand-in of the main menu.
#include <QApplication>
#include <QLabel>
#include <QScreen>

#include "core/bilder.h"
#include "core/temp.h"
#include "platform/twips.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Temp& temp = Temp::instanz();
    temp.Show();
    const QRect schirm = QGuiApplication::primaryScreen()->geometry();
    const int W = 12000, H = 9000;
    const int L = (twips(schirm.width()) - W) / 2, T = (twips(schirm.height()) - H) / 2;
    temp.RahmenSetzen(L, T, W, H, twips(schirm.width()));

    // Stand-in for the menu: sand floor with the title picture, to see the frame continue it.
    QLabel menue;
    menue.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    menue.setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffcc, "
                                       "stop:0.97 #ffffcc, stop:0.971 #000000, stop:0.975 #d0d0a0, stop:1 #d0d0a0);"));
    menue.setGeometry(px(L), px(T), px(W), px(H));
    auto* titel = new QLabel(&menue);
    titel->setPixmap(bilder::bild(QStringLiteral("ImgSeitenhafen(1)")));
    titel->move(220, 20);
    auto* tuer = new QLabel(&menue);
    tuer->setPixmap(bilder::bild(QStringLiteral("imgTür(0)")));
    tuer->move(751, 534 - 20);
    menue.show();
    return app.exec();
}
