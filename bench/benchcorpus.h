#pragma once

// The lines every keystroke benchmark measures: short, typical (the
// quadratic-formula macro) and about 300 characters of integrals, fractions,
// roots and brackets.

#include <QString>

namespace BenchCorpus {

inline QString shortLine()
{
    return QStringLiteral("x^2");
}

inline QString typicalLine()
{
    return QStringLiteral("x=(-b+-sr(b2-4ac))/2a");
}

inline QString longLine()
{
    const QString piece = QStringLiteral(
        "int(0,pi)(sin(x)^2/(1+cos(x)))dx+[a+b]/(c-d)-sr(x^2+y^2)/2+sum(k=1,n)(k^2/(k+1))=");
    QString line;
    while (line.size() < 300)
        line += piece;
    return line.left(300);
}

} // namespace BenchCorpus
