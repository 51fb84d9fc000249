#pragma once

#include <QString>
#include <functional>

// The text box's HTML (as Qt writes it) with the value of each style
// attribute (style="...") replaced by what `restyle` makes of it; the text
// and the rest of the markup are kept as they are, so that a text that reads
// like a style ("font-size:18pt;" typed into an equation) is never changed.
QString htmlWithEachStyle(const QString& html, const std::function<QString(const QString&)>& restyle);
