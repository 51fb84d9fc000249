#pragma once

#include <QByteArray>
#include <QString>

// The documents the copy commands wrap round an export for the clipboard.
namespace JTClipboardDocument {

// An HTML document for word processors: the Office Math namespaces opened
// in the html element, the Office Math (which ends in the marker tag) as the
// body, and a line end after the closing html tag.
QString officeMathHtml(const QString& officeMath);
// A MathML document declared as UTF-16: the XML declaration, the math
// element with its namespaces round the MathML, and a line end.
QString mathMLDocument(const QString& mathML);
// The text as UTF-16 with a byte-order mark, as the MathML formats carry it.
QByteArray utf16(const QString& text);

} // namespace JTClipboardDocument
