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

// Markup of Office Math written by hand: a run, an element around its
// content, a property element with its value.
namespace OmmlMarkup {

inline QString run(const QString& text)
{
    return QStringLiteral("<m:r>") + text + QStringLiteral("</m:r>");
}

inline QString element(const QString& name, const QString& content)
{
    return QStringLiteral("<m:%1>%2</m:%1>").arg(name, content);
}

inline QString valueProperty(const QString& name, const QString& value)
{
    return QStringLiteral("<m:%1 m:val=\"%2\"/>").arg(name, value);
}

} // namespace OmmlMarkup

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
