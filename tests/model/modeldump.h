#pragma once

// Helpers of the model tests: token dumps written compactly in test tables.

#include "model/jtequation6.h"

#include <QStringList>

namespace ModelDump {

// The exact dump of an unmeasured row of childless tokens, each given as
// its kind without "TK_", a blank and its text ("VARIABLE x", "OPEN").
inline QString row(const QStringList& items)
{
    QString out;
    for (int i = 0; i < items.size(); ++i) {
        const QString& item = items.at(i);
        const int blank = item.indexOf(QLatin1Char(' '));
        const QString name = blank < 0 ? item : item.left(blank);
        const QString text = blank < 0 ? QString() : item.mid(blank + 1);
        out += QString::number(i) + QStringLiteral(" - TK_") + name
            + QStringLiteral(" align = 0, adjust = 0");
        if (!text.isEmpty())
            out += QStringLiteral(" \"") + text + QLatin1Char('"');
        out += QStringLiteral("\r\n");
    }
    return out;
}

inline QString dump(const JTETokenList& tokens)
{
    QString out;
    tokens.Report(out, QString());
    return out;
}

// Every token of the tree below the row, each before its children.
inline void collect(const JTETokenList& row, QList<JTEToken*>& into)
{
    for (JTEToken* token : row.tokens) {
        into.append(token);
        if (token) {
            collect(token->list1, into);
            collect(token->list2, into);
            collect(token->list3(), into);
        }
    }
}

// The first token of the kind in the tree, or none.
inline JTEToken* find(const JTETokenList& row, JTETokenTypes type, const QString& text = QString())
{
    QList<JTEToken*> tokens;
    collect(row, tokens);
    for (JTEToken* token : tokens)
        if (token && token->type == type && (text.isNull() || token->text == text))
            return token;
    return nullptr;
}

// Switches options by name, for test tables: "minimal", "letterO",
// "noBacktick", "marker", "noWingdings", "noQuotes", "noMacros",
// "noPlusMinus", "noShortcuts", "noSubscripts", "noTabs", "noColumns",
// and "macros=<MacroList>".
inline void apply(JTEOptions& options, const QString& switches)
{
    for (const QString& name : switches.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (name == QLatin1String("minimal"))
            options.MinimalParsing = true;
        else if (name == QLatin1String("letterO"))
            options.LetterODegree = true;
        else if (name == QLatin1String("noBacktick"))
            options.BacktickDegree = false;
        else if (name == QLatin1String("marker"))
            options.DetectEquationMarker = true;
        else if (name == QLatin1String("noWingdings"))
            options.UseWingdings = false;
        else if (name == QLatin1String("noQuotes"))
            options.DetectQuotedText = false;
        else if (name == QLatin1String("noMacros"))
            options.ExpandMacros = false;
        else if (name == QLatin1String("noPlusMinus"))
            options.PlusMinusKeyword = false;
        else if (name == QLatin1String("noShortcuts"))
            options.UseZazurezuzEntry = false;
        else if (name == QLatin1String("noSubscripts"))
            options.DetectSubscripts = false;
        else if (name == QLatin1String("noTabs"))
            options.DetectTabs = false;
        else if (name == QLatin1String("noColumns"))
            options.DetectColumnVectors = false;
        else if (name.startsWith(QLatin1String("macros=")))
            options.MacroList = name.mid(7);
        else
            qFatal("unknown option switch %s", qPrintable(name));
    }
}

} // namespace ModelDump
