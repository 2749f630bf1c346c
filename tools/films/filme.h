// The writing films of the sample store.
#pragma once

#include <QString>

// Writes every film below <ablage>/swf; the small mode writes fewer.
void filmeSchreiben(const QString& ablage, bool klein);
