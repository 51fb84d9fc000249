#pragma once

#include <QString>

// Text to stand between the tags of an XML or HTML element: "&", "<" and ">"
// become their entities, every other character stays as it is.
QString JTXmlEscaped(const QString& text);
