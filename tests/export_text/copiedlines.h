#pragma once

// Equations copied together, one a line, and sentences of prose: the entry
// text box's HTML read by the paragraph renderer and measured, as the window
// does before it copies. A line is an equation, or texts and equations in
// turn parted by "|", a text first; a sentence is read in varuzodivo mode.

#include "../paragraphs/textboxfixture.h"
#include "exportcorpus.h"

#include "layout/jtepaintsetup.h"
#include "paragraphs/jtvaruzodivorenderer.h"

#include <QImage>
#include <QPainter>

namespace CopiedLines {

// What read takes from a renderer set from the text box's HTML and measured.
template <typename Read>
auto measured(const QString& html, const JTEOptions& options, bool varuzodivo, Read read)
{
    JTVaruZodivoRenderer renderer;
    renderer.set(html, options, varuzodivo);
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter;
    JTEPaintSetup::begin(&painter, &image);
    renderer.size(&painter);
    return read(renderer);
}

// What read takes from the measured renderer of the group's lines.
template <typename Read>
auto copied(const ExportCorpus::LineGroup& group, Read read)
{
    ParagraphTest::TextBox box;
    box.align(group.side);
    for (int i = 0; i < group.lines.size(); ++i) {
        if (i > 0)
            box.paragraph(group.side);
        const QStringList parts = group.lines.at(i).split('|');
        if (parts.size() == 1)
            box.equation(parts.first());
        for (int k = 0; parts.size() > 1 && k < parts.size(); ++k) {
            if (k % 2 == 0)
                box.text(parts.at(k));
            else
                box.equation(parts.at(k));
        }
    }
    JTEOptions options(EP_JTEQUATION5);
    options.AlignEquals = group.alignEquals;
    return measured(box.html(), options, false, read);
}

// What read takes from the measured renderer of a sentence of prose in
// varuzodivo mode.
template <typename Read>
auto copiedProse(const QString& sentence, Read read)
{
    return measured(ParagraphTest::TextBox().prose(sentence).html(), JTEOptions(EP_JTEQUATION5), true, read);
}

inline QString mathML(const ExportCorpus::LineGroup& group)
{
    return copied(group, [](const JTVaruZodivoRenderer& r) { return r.getMathML(); });
}

inline QString proseMathML(const QString& sentence)
{
    return copiedProse(sentence, [](const JTVaruZodivoRenderer& r) { return r.getMathML(); });
}

// The LaTeX and the Moodle copy.
inline QStringList latexForms(const QStringList& lines, bool alignEquals)
{
    return copied(ExportCorpus::LineGroup{lines, Qt::AlignLeft, alignEquals}, [](const JTVaruZodivoRenderer& r) {
        return QStringList{r.getLatex(), r.getMoodle()};
    });
}

// The LaTeX and the Moodle copy of a sentence of prose.
inline QStringList proseLatexForms(const QString& sentence)
{
    return copiedProse(sentence, [](const JTVaruZodivoRenderer& r) { return QStringList{r.getLatex(), r.getMoodle()}; });
}

} // namespace CopiedLines
