#pragma once

#include <QString>

// The position of the ")" that closes the "(" at pos in text: pos itself when
// the character there is not "(", and -1 when pos lies outside the text or
// the bracket is never closed. Only round brackets count.
int FindClosingBracket(const QString& text, int pos);
