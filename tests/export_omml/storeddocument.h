#pragma once

// The corpus of the word-processor checks as a stored Word document: every
// line in every option form, plain and formatted, and paragraphs of prose
// with mathematics among the words, their Office Math brought into the
// stored form, each formula in a paragraph of its own behind a marker ("F0",
// "F1", ...) that names it; and the digits and variable letters each formula
// must keep when a reader reads the document back (of a paragraph, every
// letter and digit of its words too).

#include "docxpackage.h"
#include "model/jtequation6.h"
#include "officemathcorpus.h"
#include "paragraphs/jtvaruzodivorenderer.h"
#include "storedform.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QStringList>
#include <QTextDocument>
#include <QVector>

namespace OmmlTest {

struct Formula {
    QString text;
    QString omml;
    QMap<QChar, int> kept; // digit or letter -> count
};

inline void countKept(const JTETokenList& row, QMap<QChar, int>& kept)
{
    for (const JTEToken* token : row.tokens) {
        if (token->type == TK_NUMBER || token->type == TK_VARIABLE || token->type == TK_LCVECTOR
            || token->type == TK_ABVECTOR) {
            for (const QChar c : token->text)
                if (c.isLetterOrNumber())
                    ++kept[c];
        }
        countKept(token->list1, kept);
        countKept(token->list2, kept);
        countKept(token->list3(), kept);
    }
}

// A paragraph with bars inside brackets among its words.
inline QString bayesParagraph()
{
    return QStringLiteral("The odds P(A|B) and P(B) differ (cf. Bayes).");
}

// Paragraphs as typed with the varuzodivo switch on: prose detection finds
// their mathematics, and the rest is text.
inline QStringList corpusParagraphs()
{
    return { "Then the sum is 10.", "The points A, B and C are collinear.", "Let x=3, then x^2=9.",
             "The area is \"pi r^2\" & more <here>", bayesParagraph() };
}

// The Office Math of a paragraph's line as the editor copies it: its text
// runs and its equations.
inline Formula paragraphFormula(const QString& paragraph)
{
    QTextDocument typed;
    typed.setPlainText(paragraph);
    JTVaruZodivoRenderer renderer;
    renderer.set(typed.toHtml(), JTEOptions(), true);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    renderer.size(&painter);
    Formula formula{paragraph, renderer.lines().front().toOMML(1.5), {}};
    for (const QChar c : paragraph)
        if (c.isLetterOrNumber())
            ++formula.kept[c];
    return formula;
}

// Every corpus line in every option form, without a format and with a
// bold red one, and every paragraph.
inline QVector<Formula> corpusFormulas()
{
    QFont font(QStringLiteral("Cambria Math"));
    font.setPointSizeF(16);
    font.setBold(true);
    const QList<JTFontColor> formats{{font, QColor(Qt::red)}};
    QVector<Formula> formulas;
    for (const OptionsChange& change : OptionForms) {
        for (const QString& text : corpusLines()) {
            for (const bool formatted : {false, true}) {
                JTEOptions options;
                change(options);
                JTEquation6 equation;
                if (formatted)
                    equation.Set(text, {text}, formats, options);
                else
                    equation.Set(text, options);
                Formula formula{text, equation.GetOMML(1.5), {}};
                countKept(equation.root, formula.kept);
                formulas.append(formula);
            }
        }
    }
    for (const QString& paragraph : corpusParagraphs())
        formulas.append(paragraphFormula(paragraph));
    return formulas;
}

inline QString marker(int formula)
{
    return QStringLiteral("F%1").arg(formula);
}

// The Word document of the formulas.
inline QByteArray storedDocument(const QVector<Formula>& formulas)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("w:document"));
    writer.writeAttribute(QStringLiteral("xmlns:w"),
                          QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main"));
    writer.writeAttribute(QStringLiteral("xmlns:m"),
                          QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/math"));
    writer.writeStartElement(QStringLiteral("w:body"));
    for (int i = 0; i < formulas.size(); ++i) {
        writer.writeStartElement(QStringLiteral("w:p"));
        writer.writeStartElement(QStringLiteral("w:r"));
        writer.writeTextElement(QStringLiteral("w:t"), marker(i));
        writer.writeEndElement();
        writeStoredMath(writer, formulas.at(i).omml);
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return docx(xml);
}

// The Word document of the formulas written to the file; false when it
// cannot be written.
inline bool writeStoredDocument(const QString& path, const QVector<Formula>& formulas)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(storedDocument(formulas)) >= 0;
}

// A line for each digit or letter that a formula lost, given the text that
// the reader shows for each marker.
inline QStringList lostCharacters(const QVector<Formula>& formulas, const QMap<QString, QString>& shown)
{
    QStringList lost;
    for (int i = 0; i < formulas.size(); ++i) {
        const Formula& formula = formulas.at(i);
        const QString text = shown.value(marker(i));
        for (auto it = formula.kept.cbegin(); it != formula.kept.cend(); ++it) {
            if (text.count(it.key()) < it.value()) {
                lost << QStringLiteral("%1 (%2): '%3' lost; read \"%4\" from %5")
                            .arg(formula.text, marker(i), it.key(), text, formula.omml);
            }
        }
    }
    return lost;
}

} // namespace OmmlTest
