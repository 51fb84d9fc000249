#pragma once

// What the paragraph renderer draws of an equation widget's HTML.

#include "paragraphs/jtaeequationstring.h"
#include "paragraphs/jtvaruzodivorenderer.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

// Lays the HTML out with the varuzodivo switch in the given state and calls
// `visit` with each run drawn (a JTAEBase), line after line.
template <typename Visit>
void visitDrawnRuns(const QString& html, const JTEOptions& options, bool varuzodivo, Visit visit)
{
    JTVaruZodivoRenderer renderer;
    renderer.set(html, options, varuzodivo);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    renderer.size(&painter);
    for (const JTVaruZodivoParagraph& line : renderer.lines()) {
        for (const auto& part : line.runs())
            visit(*part);
    }
}

// The runs drawn of the HTML with the varuzodivo switch in the given state:
// the LaTeX of each run drawn as an equation, "text:" and the text of each
// other run that is not blank.
inline QStringList drawnRuns(const QString& html, const JTEOptions& options, bool varuzodivo)
{
    QStringList drawn;
    visitDrawnRuns(html, options, varuzodivo, [&drawn](const JTAEBase& part) {
        if (const auto* equation = dynamic_cast<const JTAEEquationString*>(&part))
            drawn << equation->equation().GetLatex().remove(QLatin1Char('\n'));
        else if (!part.text().trimmed().isEmpty())
            drawn << QStringLiteral("text:") + part.text();
    });
    return drawn;
}

// Each line as its runs joined by "|", equations in brackets: "a |[x^(2)]| b".
inline QStringList runsOf(const JTVaruZodivoRenderer& renderer)
{
    QStringList lines;
    for (const JTVaruZodivoParagraph& line : renderer.lines()) {
        QStringList runs;
        for (const auto& run : line.runs())
            runs << (run->isEquation() ? QLatin1Char('[') + run->text() + QLatin1Char(']') : run->text());
        lines << runs.join(QLatin1Char('|'));
    }
    return lines;
}
