#include "exercises/position/wolautanlauttab.h"

#include "platform/twips.h"

woLautAnlauttab::woLautAnlauttab() : Formular(QStringLiteral("woLautAnlauttab")) {
    setWindowTitle(QStringLiteral("Anlaut-Tabelle"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(px(11700), px(4350));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}
