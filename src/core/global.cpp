#include "core/global.h"

#include "konto/satzdatei.h"

QString ProgrammOrdner;
QString LehrkraftCode;
QString Sprechstimme;
QString SchriftName;
QString OrdnerPfad;

QString StandardLehrkraftCode() {
    // A setting, not a secret in the code: KRITZELHAFEN_STANDARDCODE overrides the shipped default.
    const QString c = qEnvironmentVariable("KRITZELHAFEN_STANDARDCODE");
    return c.isEmpty() ? QStringLiteral("6193") : c;
}

void LehrkraftCodeLaden() {
    Satzdatei d(DatenablagePfad + QStringLiteral("vzrb.dem"));
    LehrkraftCode = d.text(5);
    if (LehrkraftCode.isEmpty()) {
        LehrkraftCode = StandardLehrkraftCode();
        d.setText(5, LehrkraftCode);
    }
}
