// Qt Print Support in a library of its own (kh_druck), opened at the first print:
// platform/richtext/druck.h is the front the program calls.
#pragma once

#include <QtGlobal>

class QPagedPaintDevice;

struct DruckTafel {
    // The system's default printer (else its first one), ready to paint on; nullptr when there is none.
    QPagedPaintDevice* (*standard)();
    // false when the printer (a QPrinter) ended in an error or was aborted.
    bool (*fehlerfrei)(QPagedPaintDevice& drucker);
};

extern "C" Q_DECL_EXPORT const DruckTafel* kh_druck_tafel();
