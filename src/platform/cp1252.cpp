/*
 * Converts between text and Windows code page 1252, one byte per character, through a 32-entry
 * table for bytes 0x80..0x9F; every other byte is the code point of the same value.
 */
#include "platform/cp1252.h"

namespace {
// 0x80..0x9F; 0 where the code page leaves the byte undefined (decoded as the same control code).
const char16_t k80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                          0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                          0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}

namespace Cp1252 {

char zeichen(QChar c) {
    const char16_t u = c.unicode();
    // ASCII and the range 0xA0..0xFF share their code points with the code page.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
    for (int i = 0; i < 32; ++i)
        if (k80[i] == u && u != 0) return char(0x80 + i);
    if (u >= 0x80 && u < 0xA0) {  // the undefined bytes stand for themselves
        const int i = u - 0x80;
        if (k80[i] == 0) return char(u);
    }
    return '?';
}

QByteArray kodieren(const QString& text) {
    QByteArray b;
    b.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;  // one character, one "?"
        b.append(zeichen(c));
    }
    return b;
}

QString dekodieren(const char* bytes, int laenge) {
    QString s;
    s.reserve(laenge);
    for (int i = 0; i < laenge; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        // Zero entries fall through to the control character of the same value, which matches what
        // zeichen does for them.
        if (b >= 0x80 && b < 0xA0 && k80[b - 0x80] != 0) s.append(QChar(k80[b - 0x80]));
        else s.append(QChar(char16_t(b)));
    }
    return s;
}

QString dekodieren(const QByteArray& bytes) { return dekodieren(bytes.constData(), int(bytes.size())); }

}  // namespace Cp1252
