// The one place where the letter fonts the program names are mapped to installed fonts.
#pragma once

namespace Schriften {

// "QuarzN", "QuarzS", "QuarzB" and "Grundschrift monospace" keep their names in data and RTF;
// on screen and on paper they are drawn with Andika. Safe to call more than once.
void ersetzungenEinrichten();

}  // namespace Schriften
