#pragma once

#include <QString>

// The logic keywords ("_and", "_or", ...) that reach an export as raw text
// because the equation's options give them no symbol: the display then
// stands for the symbol that the settings give each keyword by default.
namespace JTELogicKeywords {

// The default symbol of a logic keyword, one character; an empty text for
// any other text.
QString defaultSymbol(const QString& text);

} // namespace JTELogicKeywords
