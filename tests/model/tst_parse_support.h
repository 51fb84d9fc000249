#pragma once

// Helpers of the parser tests: a whole token tree written on one line, read
// from the token dump, and the levels of its tokens.
//
// The compact tree lists the tokens of a row separated by blanks. A token is
// its kind without "TK_", its text in single quotes when it has one (with the
// over-mark letter the dump adds), and its non-empty child lists in braces:
// "VARIABLE'x' POWER{1: BRACKETS','{1: NUMBER'2'}}" is x squared, and
// "FRACTION'/'{1: ... | 2: ...}" a fraction with numerator and denominator.

#include "model/jtequation6.h"
#include "model/jtetreecheck.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QVector>

namespace ParseTree {

struct Node {
    QString label;
    QMap<int, QVector<Node>> lists;
};

inline QString render(const QVector<Node>& row)
{
    QStringList items;
    for (const Node& node : row) {
        QString item = node.label;
        if (!node.lists.isEmpty()) {
            QStringList lists;
            for (auto it = node.lists.cbegin(); it != node.lists.cend(); ++it)
                lists << QString::number(it.key()) + QStringLiteral(": ") + render(it.value());
            item += QLatin1Char('{') + lists.join(QStringLiteral(" | ")) + QLatin1Char('}');
        }
        items << item;
    }
    return items.join(QLatin1Char(' '));
}

// The compact form of a token dump (JTETokenList::Report with an empty
// prefix).
inline QString compact(const QString& dump)
{
    QVector<Node> root;
    for (const QString& line : dump.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        // The prefix: one " N " per child list on the way down.
        QVector<int> path;
        int pos = 0;
        while (pos + 2 < line.size() && line.at(pos) == QLatin1Char(' ') && line.at(pos + 1).isDigit()
               && line.at(pos + 2) == QLatin1Char(' ')) {
            path << line.at(pos + 1).digitValue();
            pos += 3;
        }
        static const QRegularExpression entry(QStringLiteral(
            "^\\d+ - TK_(\\S+) align = (-?\\d+), adjust = (-?\\d+)(?: \"(.*)\")?(?: (-?\\d+) )?$"));
        const QRegularExpressionMatch match = entry.match(line.mid(pos));
        if (!match.hasMatch()) {
            root.append(Node{QStringLiteral("?") + line, {}});
            continue;
        }
        QString label = match.captured(1);
        if (match.captured(2) != QLatin1String("0") || match.captured(3) != QLatin1String("0"))
            label += QLatin1Char('@') + match.captured(2) + QLatin1Char(',') + match.captured(3);
        if (match.capturedLength(4) > 0)
            label += QLatin1Char('\'') + match.captured(4) + QLatin1Char('\'');
        if (match.capturedLength(5) > 0)
            label += QLatin1Char('~') + match.captured(5);

        QVector<Node>* row = &root;
        for (int list : path)
            row = &row->last().lists[list];
        row->append(Node{label, {}});
    }
    return render(root);
}

inline QString tree(const JTETokenList& row)
{
    QString dump;
    row.Report(dump, QString());
    return compact(dump);
}

// The levels of every token with a visible text (not a blank, not the ","
// of an invisible group), in dump order: "text:level".
inline void collectLevels(const JTETokenList& row, bool power, QStringList& out)
{
    for (const JTEToken* token : row.tokens) {
        if (!token->text.trimmed().isEmpty() && token->text != QLatin1String(","))
            out << token->text + QLatin1Char(':')
                       + (power ? QString::number(token->powerLevel) : QString::number(token->fractionLevel));
        for (const JTETokenList* list : token->childLists())
            collectLevels(*list, power, out);
    }
}

inline QString powerLevels(const JTETokenList& row)
{
    QStringList out;
    collectLevels(row, true, out);
    return out.join(QLatin1Char(' '));
}

inline QString fractionLevels(const JTETokenList& row)
{
    QStringList out;
    collectLevels(row, false, out);
    return out.join(QLatin1Char(' '));
}

// Options switched by name for test tables: "noScientific", "noCombPerm",
// "noColumns", "noVectors", "lowerCase=N", "letters=vw" (Letters_ flags),
// "alternate" (MixedNumeralsAlternate), "noShrink", "noMatrices",
// "noColumnAfterBrackets", "minimal".
inline void apply(JTEOptions& options, const QString& switches)
{
    for (const QString& name : switches.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (name == QLatin1String("noScientific"))
            options.DetectScientificNotation = false;
        else if (name == QLatin1String("noCombPerm"))
            options.DetectCombPerm = false;
        else if (name == QLatin1String("noColumns"))
            options.DetectColumnVectors = false;
        else if (name == QLatin1String("noVectors"))
            options.UseAutomaticVectors = false;
        else if (name.startsWith(QLatin1String("lowerCase=")))
            options.LowerCase = name.mid(10).toInt();
        else if (name.startsWith(QLatin1String("letters="))) {
            for (QChar letter : name.mid(8)) {
                if (letter == QLatin1Char('v'))
                    options.Letters_V = true;
                else if (letter == QLatin1Char('w'))
                    options.Letters_W = true;
                else
                    qFatal("no switch for the letter %c", letter.toLatin1());
            }
        } else if (name == QLatin1String("alternate"))
            options.MixedNumeralsAlternate = true;
        else if (name == QLatin1String("noShrink"))
            options.ShrinkNonAlgebraicFractions = false;
        else if (name == QLatin1String("noMatrices"))
            options.DetectMatrices = false;
        else if (name == QLatin1String("noColumnAfterBrackets"))
            options.ColumnAfterBrackets = false;
        else if (name == QLatin1String("minimal"))
            options.MinimalParsing = true;
        else
            qFatal("unknown option switch %s", qPrintable(name));
    }
}

// Parses text with the product-0 options and the switches; the tree must
// hold each token once.
inline QString parse(JTEquation6& equation, const QString& text, const QString& switches = QString())
{
    JTEOptions options;
    apply(options, switches);
    equation.Set(text, options);
    if (!jteTreeHoldsEachTokenOnce(equation.root))
        return QStringLiteral("a token stands in two rows");
    return tree(equation.root);
}

// The columns of a tree table: the text, option switches and the expected
// compact tree.
inline void treeColumns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QString>("expected");
}

// Parses the current row's text and compares its tree, or the levels that
// levelsOf gives for it, with the expected text.
inline void compareRow(QString (*levelsOf)(const JTETokenList&) = nullptr)
{
    QFETCH(QString, text);
    QFETCH(QString, switches);
    QFETCH(QString, expected);
    JTEquation6 equation;
    const QString tree = parse(equation, text, switches);
    QVERIFY(jteTreeHoldsEachTokenOnce(equation.root));
    QCOMPARE(levelsOf ? levelsOf(equation.root) : tree, expected);
}

} // namespace ParseTree
