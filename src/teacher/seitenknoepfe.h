// The teacher window's toolbar keys, left to right in five groups, with the page each opens by name: the
// teacher area's own keys and each exercise's key from its record (core/uebungen.h).
#pragma once

#include <QStringList>

#include "core/uebungen.h"

constexpr int AnzahlSeitenknoepfe = 3 + AnzahlUebungen;
const Seitenknopf& SeitenknopfNr(int i);  // 0..AnzahlSeitenknoepfe - 1, in toolbar order
const Seitenknopf* SeitenknopfZuKey(const char* key);
// The window names of the pages the keys open, in toolbar order.
QStringList SeitenNamen();
