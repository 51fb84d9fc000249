#pragma once

#include <QString>

// Text that leaves the program inside XML or HTML. The entities that an
// exporter writes itself ("&nbsp;", "&gt;", ...) are written as they are;
// these escape text that comes from the user.

// Text content: "&", "<" and ">" as entities.
QString JTMarkupText(const QString& text);

// An attribute value, whichever quote delimits it: "&", "<", ">", '"' and
// "'" as entities.
QString JTMarkupAttribute(const QString& value);

// A font family for a double-quoted CSS string inside a style attribute:
// CSS escapes first ("\" and '"'), then the attribute's.
QString JTStyleFamily(const QString& family);
