#pragma once

// Support for the Office Math tests: the fragment read as XML the way a
// clipboard reader does, inside a root that declares the m: and mml:
// namespaces and the nbsp entity that the writer uses.

#include <QString>
#include <QXmlStreamReader>

namespace OmmlTest {

inline QString wrapped(const QString& fragment)
{
    return QStringLiteral("<!DOCTYPE root [<!ENTITY nbsp \"&#160;\">]>"
                          "<root xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
                          " xmlns:mml=\"http://www.w3.org/1998/Math/MathML\">")
           + fragment + QStringLiteral("</root>");
}

// The reader's first error, empty when the fragment reads without one.
inline QString xmlError(const QString& fragment)
{
    QXmlStreamReader reader(wrapped(fragment));
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return QString();
    return QStringLiteral("%1 at column %2 of %3").arg(reader.errorString()).arg(reader.columnNumber()).arg(fragment);
}

} // namespace OmmlTest
