#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// The stretches of a paragraph of prose that its mathematical words make
// equations of. A mathematical word makes one of itself and the blank after
// it, its prose punctuation aside (JTAutoquate1::isProsePunctuation). A
// bracket that a mathematical word opens and a later word of the same
// paragraph closes keeps the words from the one to the other in one
// equation, their punctuation and blanks included, when each of them is
// mathematics, punctuation alone or one letter before closing brackets and
// punctuation: "(x, y)", "(a, b)" and "{1, 2, 3}" stay whole. As the parser
// does, a closing bracket pairs with the latest opening one of any kind
// ("[0, 1)"). A closing bracket that pairs with one in a word of prose is
// prose too: "(for x≠0)" makes an equation of "x≠0" alone. A number alone
// in brackets is a reference where the paragraph holds prose ("Note (1)
// holds.", "(see eq. (4))"), and makes no equation there. A letter under
// the notation's dots is mathematics ("z: + 1", "w::"), and so is one
// with the mark that ends a formula after a sign ("p = q;"). Quotes in running
// text are the writer's: a stretch in double quotes is prose, and a
// mathematical word in single quotes makes an equation of what they hold.
// A paragraph with mathematics and no word of prose is a formula: its
// words make one equation, punctuation alone too, and its quotes are the
// notation's.
namespace JTProseRanges {

// What the ranges need of a word besides its score.
struct Word {
    int length = 0;
    // The length without the closing punctuation that ends the word, and
    // that punctuation ("x," gives 1 and ","); a null text where there is
    // none.
    int kept = 0;
    QString marks;
    // The closing brackets that no opening one before them in the word
    // pairs with, and the opening ones left open at its end. Brackets in
    // double quotes are text.
    int closes = 0;
    int opens = 0;
    // How many of those closing brackets end the word, before the
    // punctuation after them, and where the first of them stands.
    int endCloses = 0;
    int endClosesAt = 0;
    // One letter with nothing after it but closing brackets and
    // punctuation ("b)", "c},", "z:").
    bool letterAlone = false;
    // A number alone in brackets, punctuation aside ("(1)", "[2],").
    bool reference = false;
    // Signs alone (JTAutoquate1::isSignWord).
    bool sign = false;
    // A stretch in double quotes, closing marks aside ("\"the line\"."),
    // or one left open to the paragraph's end, or a word between straight
    // single quotes, its punctuation aside ("'a<b',"): in running text the
    // quotes are the writer's marks, never the notation's quoted text or
    // primes.
    bool doubleQuoted = false;
    bool singleQuoted = false;
};

Word word(const QString& text);

// (start, length) of the equations of the words [first, end) of `words`,
// which make one paragraph, the first word beginning at `offset`; `scores`
// are the words' settled scores, above 1 for mathematics.
QVector<QPair<int, int>> ranges(const QVector<Word>& words, const QVector<double>& scores, int first, int end,
                                int offset);

} // namespace JTProseRanges
