#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

// The ordered replacements that reduce a word of prose before its characters
// are scored: a word of the language that is none of the notation's words
// becomes as many "o"s, capitals other than A and I become "x", the word is
// lower-cased, English words holding mathematical fragments become "to",
// mathematical words and keywords become "x" (a few "a"), logic keywords the
// superset sign, macro names "x", "!!" becomes "2" and double quotes go.
// Each row works on what the rows before it left, so the order matters.
class JTVaruZodivoWordTable
{
public:
    // The macro names of the default equation options in the settings
    // (group "Default Equation Options").
    static QStringList defaultMacroNames();
    // The table of the default equation options in the settings: their
    // macro names and the keywords of their lists. One table serves every
    // caller, made again only when the texts of the settings that it is
    // made of changed since the last call; the rest of the settings is not
    // read. GUI thread only.
    static std::shared_ptr<const JTVaruZodivoWordTable> fromSettings();

    explicit JTVaruZodivoWordTable(QStringList macroNames, QSet<QString> keywords = {});

    QString reduce(QString word) const;
    const QStringList& macroNames() const { return m_macroNames; }
    // Whether `letters` are a word of the language (JTLanguageWords) that
    // is none of the notation's keywords or macro names.
    bool isWordOfTheLanguage(const QStringRef& letters) const;
    // Whether `text` is one of the notation's keywords or macro names.
    bool isKeyword(const QString& text) const { return m_keywords.contains(text) || m_macroNames.contains(text); }

    bool operator==(const JTVaruZodivoWordTable& other) const
    {
        return m_macroNames == other.m_macroNames && m_keywords == other.m_keywords;
    }

private:
    // Each word of the language in `word`, three letters or more and not
    // all capitals ("physical", "Planck" of "Planck's"), or two letters
    // with the first capitalised ("My", "Hi"), becomes as many "o"s: its
    // letters are prose, whatever keywords they hold. A keyword of the
    // notation ("sin", "prop") goes on to the rows that read it; a word in
    // capitals ("ABC", "GUI") is read as a whole word (JTAutoquate1), and
    // within a longer one it is a name of mathematics.
    void reduceWordsOfTheLanguage(QString& word) const;

    QStringList m_macroNames;
    // The keywords of the notation's lists, as typed.
    QSet<QString> m_keywords;
    // The options' texts that the table was made of, for fromSettings.
    QStringList m_sources;
};
