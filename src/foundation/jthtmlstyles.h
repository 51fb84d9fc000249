#pragma once

#include <QString>
#include <functional>

// How a style reaches the function that restyles it: as the HTML writes it,
// or as Qt's HTML reader reads it, with its character references ("&quot;",
// "&#59;") decoded; what such a function changes is then written with
// references again where the HTML needs them.
enum class StyleText { AsWritten, AsRead };

// A blank of HTML and CSS: space, tab, line feed, carriage return or form
// feed.
bool isHtmlBlank(QChar c);

// The HTML with each style that Qt's HTML reader reads (JTOutsideData::styles)
// replaced by what `restyle` makes of it: the value of each style attribute
// (style="...", in any case and quoting) and the declarations of each
// innermost block of a style element's sheet, as Qt's CSS reader finds it
// (JTCssReader); the rules that a sheet imports from elsewhere ("@import")
// are taken out. A style that `restyle` leaves as it is stays as written.
// The text, comments and the rest of the markup are kept as they are, so
// that a text that reads like a style ("font-size:18pt;" typed into an
// equation) is never changed.
QString htmlWithEachStyle(const QString& html, const std::function<QString(const QString&)>& restyle,
                          StyleText text = StyleText::AsWritten);
