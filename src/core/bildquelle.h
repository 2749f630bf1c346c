// Pictures other windows borrow: from the picture store window by a control's name, or from our resources.
#pragma once

#include <QPixmap>
#include <QString>

// A picture of the window "bilder" ("imgTür(0)", "roboter(1)"); empty when there is none.
QPixmap bilderBild(const QString& name);
// A picture of the program's own artwork, by its file name below :/bilder (".svg" or ".png" may be left off).
QPixmap eigenesBild(const QString& name, const QSize& groesse = QSize());
