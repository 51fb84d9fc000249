#pragma once

#include <QPair>
#include <QVector>

class QTextDocument;

// The stretches of a line's text that prose detection found to be
// mathematics and underlined itself, as against the underlines the text
// came with (a paste, an equation typed before the varuzodivo switch was
// turned on). An equation reads the punctuation that ends its words as
// prose punctuation only in text that detection found; an underlined
// stretch of the user's is read as typed. Positions count the characters
// of the line's runs: the paragraph's text without its line breaks.
class JTFoundText
{
public:
    // For each paragraph of `document`, the parts of `ranges` ((start,
    // length) in the document, in order) that are not underlined in it yet.
    // Called before the ranges are underlined.
    static QVector<JTFoundText> inDocument(const QTextDocument& document, const QVector<QPair<int, int>>& ranges);
    // `ranges` ((start, length) in the document, in order) without the
    // double quotes that stand beside an equation the user marked (an
    // underlined character): such a quote is the writer's mark around the
    // equation, to be drawn and copied, never the notation's quoted text
    // ("x"y"" with x and y marked). Called before the ranges are
    // underlined.
    static QVector<QPair<int, int>> withoutQuotesBesideUserEquations(const QTextDocument& document,
                                                                     const QVector<QPair<int, int>>& ranges);

    bool isEmpty() const { return m_stretches.isEmpty(); }
    // For each character of the `length` characters from `start`, whether
    // detection found it; empty where it found none of them.
    QVector<bool> within(int start, int length) const;

    bool operator==(const JTFoundText& other) const { return m_stretches == other.m_stretches; }
    bool operator!=(const JTFoundText& other) const { return !(*this == other); }

private:
    // Line breaks are no characters of a line: the stretches of the
    // paragraph's `text` become stretches of its line.
    void dropLineBreaks(const QString& text);

    // (start, length), in order and apart.
    QVector<QPair<int, int>> m_stretches;
};
