// Creates one folder level and tests that a file can be written in it; shows nothing.
#pragma once

#include <QString>

bool MachOrdner(const QString& pfad);
