// The store a demo opens: a copy of the tests' small store (or of a store named by an argument with a
// slash), so that nothing a demo types or sends lands in the original.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

inline QString demoAblage(const QTemporaryDir& tmp, const QStringList& args) {
    QString quelle = QStringLiteral(KH_DEMO_TESTSTORE);
    for (const QString& a : args.mid(1))
        if (a.contains(QLatin1Char('/'))) quelle = a;
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), quelle, tmp.path() + QStringLiteral("/ablage")});
    return tmp.path() + QStringLiteral("/ablage/");
}
