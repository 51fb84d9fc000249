#pragma once

#include <QChar>
#include <QString>

// The set and logic signs ∩ ∪ ⊂ ⊃ ⊆ ⊇ ⊄ ⊅ ⊈ ⊉ ∈ ∉ ∧ ∨: the signs of set and
// logic keywords, which the parse leaves raw when they are typed or pasted
// as characters.
const QString& setAndLogicSigns();

bool isSetOrLogicSign(QChar c);

// Whether `text` is made of set and logic signs alone; false for an empty
// text.
bool isSetOrLogicSigns(const QString& text);
