#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// The stretches of a paragraph of prose that its mathematical words make
// equations of. A mathematical word makes one of itself and the blank after
// it, punctuation that ends it aside (JTAutoquate1::equationLength). A
// bracket that a mathematical word opens and a later word of the same
// paragraph closes keeps the words from the one to the other in one
// equation, their punctuation and blanks included, when each of them is
// mathematics or punctuation alone: "(x, y)" and "{1, 2, 3}" stay whole.
// As the parser does, a closing bracket pairs with the latest opening one
// of any kind ("[0, 1)").
namespace JTProseRanges {

// What the ranges need of a word besides its score.
struct Word {
    int length = 0;
    int equationLength = 0;
    // The closing brackets that no opening one before them in the word
    // pairs with, and the opening ones left open at its end. Brackets in
    // double quotes are text.
    int closes = 0;
    int opens = 0;
};

Word word(const QString& text);

// (start, length) of the equations of the words [first, end) of `words`,
// which make one paragraph, the first word beginning at `offset`; `scores`
// are the words' settled scores, above 1 for mathematics.
QVector<QPair<int, int>> ranges(const QVector<Word>& words, const QVector<double>& scores, int first, int end,
                                int offset);

} // namespace JTProseRanges
