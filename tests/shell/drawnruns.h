#pragma once

// What the paragraph renderer draws of an equation widget's HTML.

#include "paragraphs/jtaeequationstring.h"
#include "paragraphs/jtvaruzodivorenderer.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

// The runs drawn of the HTML with the varuzodivo switch in the given state:
// the LaTeX of each run drawn as an equation, "text:" and the text of each
// other run that is not blank.
inline QStringList drawnRuns(const QString& html, const JTEOptions& options, bool varuzodivo)
{
    JTVaruZodivoRenderer renderer;
    renderer.set(html, options, varuzodivo);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    renderer.size(&painter);
    QStringList drawn;
    for (const JTVaruZodivoParagraph& line : renderer.lines()) {
        for (const auto& part : line.runs()) {
            if (const auto* equation = dynamic_cast<const JTAEEquationString*>(part.get()))
                drawn << equation->equation().GetLatex().remove(QLatin1Char('\n'));
            else if (!part->text().trimmed().isEmpty())
                drawn << QStringLiteral("text:") + part->text();
        }
    }
    return drawn;
}
