// Replays a fuzz target's entry function over files and folders (recursively), as CTest runs it.
// A file ending in .hex holds its bytes in hexadecimal, so that binary reproducers stay readable.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "fuzz.h"

namespace {
constexpr qint64 kHoechstens = 16 * 1024 * 1024;

bool abspielen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray d = f.read(kHoechstens);
    if (pfad.endsWith(QLatin1String(".hex"))) d = QByteArray::fromHex(d);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(d.constData()), size_t(d.size()));
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    int dateien = 0;
    for (int i = 1; i < argc; ++i) {
        const QString pfad = QFile::decodeName(argv[i]);
        const QFileInfo info(pfad);
        if (info.isFile()) {
            dateien += abspielen(pfad);
            continue;
        }
        if (!info.isDir()) {
            std::fprintf(stderr, "fehlt: %s\n", argv[i]);
            return 2;
        }
        QDirIterator it(pfad, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) dateien += abspielen(it.next());
    }
    std::printf("%d Dateien abgespielt\n", dateien);
    return dateien > 0 ? 0 : 1;
}
