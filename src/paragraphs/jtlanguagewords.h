#pragma once

#include <QByteArray>
#include <QStringRef>

// The words of the English language, from Debian's American and British
// word lists (src/paragraphs/words, made by scripts/make-wordlist.py): what
// prose detection keeps as prose whatever mathematical fragments it holds.
// The lists are searched where they are compiled into the program, sorted
// lines of text: they are ready at once and take no memory besides their
// text.
class JTLanguageWords
{
public:
    // The lists compiled into the program.
    static const JTLanguageWords& english();

    // Whether `word`, letters alone, is a word of the language, a
    // possessive "'s" or "’s" after it aside: one of three letters or more
    // in any capitalisation ("physical", "GNU"), or one of two letters as
    // the list spells it ("if", "Hz", "TV", "ok") or a small one
    // capitalised or in capitals ("My", "HI").
    bool contains(const QStringRef& word) const;

private:
    JTLanguageWords(const QByteArray& words, const QByteArray& shortWords);

    // The sorted lines, in small letters, of the words of three letters or
    // more, and those of the two-letter words as spelt.
    QByteArray m_words;
    QByteArray m_shortWords;
};
