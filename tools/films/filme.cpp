#include "films/filme.h"

// Placeholder until the film generator lands.
void filmeSchreiben(const QString&, bool) {}
