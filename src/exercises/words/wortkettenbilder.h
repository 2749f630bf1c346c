// The word chain's own pictures (levers, eye, info robot), drawn from small SVG texts.
#pragma once

#include <QPixmap>
#include <QString>

// By the name of the holder control that keeps the picture ("BstHebelAktiv", "augeZu"...); a null
// picture for an unknown name.
QPixmap Wortkettenbild(const QString& name);
// Draws them all on a thread of their own, ahead of the window's first opening (once).
void WortkettenbilderVorzeichnen();
