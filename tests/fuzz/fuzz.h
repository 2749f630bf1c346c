// What the fuzz targets share: the entry function libFuzzer calls, and a GUI application for readers
// that lay out text or paint.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge);

namespace Fuzz {
void anwendung();  // a QGuiApplication on the offscreen platform, made once
}
