#pragma once

// Support for the Office Math import tests: a clipboard page around one
// equation, and format runs written out as text to compare.

#include "import/jtommlformatentry.h"

#include <QString>
#include <QStringList>
#include <QVector>

// A plain clipboard page holding one Office Math paragraph of one equation.
inline QString ommlPage(const QString& officeMath)
{
    return QStringLiteral("<html><body><p><m:oMathPara><m:oMath>") + officeMath
           + QStringLiteral("</m:oMath></m:oMathPara></p></body></html>");
}

// Each run as "family size colour start length": "Cambria 18 #000000 0 3".
inline QStringList describeRuns(const QVector<JTOMMLFormatEntry>& runs)
{
    QStringList described;
    for (const JTOMMLFormatEntry& run : runs)
        described << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(run.font.family())
                         .arg(run.font.pointSizeF())
                         .arg(run.color.name())
                         .arg(run.start)
                         .arg(run.length);
    return described;
}
