#pragma once

#include <QDebug>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

// How the paragraphs of a text document read and are laid out, for tests
// that compare two readings of the same HTML.
namespace JTTest {

// The format's type and properties, without the index of the object it
// belongs to.
inline QString formatText(QTextFormat format)
{
    format.clearProperty(QTextFormat::ObjectIndex);
    QString text;
    QDebug(&text) << format.type() << format.properties();
    return text;
}

// Each paragraph of the document: its text, the formats of the paragraph,
// its mark and its characters, and, in a list, the list's format and the
// item's mark (its bullet or number).
inline QStringList paragraphs(const QTextDocument& document)
{
    QStringList read;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString paragraph = block.text() + QLatin1Char('|') + formatText(block.blockFormat()) + QLatin1Char('|')
                            + formatText(block.charFormat());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            paragraph += QLatin1Char('|') + formatText(it.fragment().charFormat());
        if (QTextList* list = block.textList())
            paragraph += QLatin1Char('|') + formatText(list->format()) + list->itemText(block);
        read << paragraph;
    }
    return read;
}

// The most items in one list of the document.
inline int longestList(const QTextDocument& document)
{
    int longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.textList())
            longest = qMax(longest, block.textList()->count());
    }
    return longest;
}

} // namespace JTTest
