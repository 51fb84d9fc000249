#pragma once

#include <QString>

// The LibreOffice formula keyword of a symbol character: the whole text, one
// character, looked up; a text that is not in the table comes back as it is.
// Keywords of relations and operators carry a blank on each side.
namespace JTELibreOfficeSymbols {

QString command(const QString& text);
// Whether the keyword of the text is an operator or a relation, which
// LibreOffice reads only with an operand after it.
bool isOperator(const QString& text);

} // namespace JTELibreOfficeSymbols
