#pragma once

#include <QString>
#include <QStringList>

// The ordered replacements that reduce a word of prose before its characters
// are scored: capitals other than A and I become "x", the word is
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

    explicit JTVaruZodivoWordTable(QStringList macroNames);

    QString reduce(QString word) const;
    const QStringList& macroNames() const { return m_macroNames; }

private:
    QStringList m_macroNames;
};
