#pragma once

#include <QSet>
#include <QString>
#include <QStringRef>

// The words of the English language, from Debian's American English word
// list (src/paragraphs/words, made by scripts/make-wordlist.py): what prose
// detection keeps as prose whatever mathematical fragments it holds.
class JTLanguageWords
{
public:
    // The list compiled into the program, read once.
    static const JTLanguageWords& english();

    // Whether `word`, letters alone, is a word of the language: one of three
    // letters or more in any capitalisation, a possessive "'s" or "’s"
    // after it aside, or one of two letters as the list spells it ("if",
    // "Hz", "ok").
    bool contains(const QStringRef& word) const;

private:
    JTLanguageWords(const QString& words, const QString& shortWords);

    // Lower-cased.
    QSet<QString> m_words;
    QSet<QString> m_shortWords;
};
