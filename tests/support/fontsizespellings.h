#pragma once

#include "foundation/jtc.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QVector>

// Font sizes as CSS writes them, in HTML whose "x" comes into the text box
// (from a document or a paste), each with the size that the size box shows
// for the x once it is there: "" where the size is taken out, as the size
// box would refuse it, and the x takes the box's own size. A size that the
// size box would take is read as CSS reads it. Some of the refused sizes
// stand in markup whose text reads otherwise than Qt's reader reads it (a
// tag, a style element, a quote or a sheet that Qt reads in its own way).
namespace JTTest {

struct FontSizeSpelling
{
    const char* name;
    QString html;
    QString size;
};

class FontSizeSpellings
{
public:
    // Writes the style sheet that one spelling imports, which sizes every
    // span at 1e9pt.
    FontSizeSpellings()
    {
        QFile file(sheet());
        written = file.open(QIODevice::WriteOnly) && file.write("span { font-size:1e9pt }") > 0;
    }

    bool written = false;

    QVector<FontSizeSpelling> rows() const
    {
        const auto span = [](const char* style) {
            return QStringLiteral("<p><span style=\"%1\">x</span></p>").arg(style);
        };
        return {
            { "exponent", span("font-size:1e9pt;"), "" },
            { "exponent, capital unit", span("font-size:1e9PT;"), "" },
            { "exponent, blank before the semicolon", span("font-size:1e9pt ;"), "" },
            { "exponent, !important", span("font-size:1e9pt !important;"), "" },
            { "exponent, signed", span("font-size:1E+9pt"), "" },
            { "exponent, capital name, blanks around the colon", span("FONT-SIZE : 1e9pt"), "" },
            { "exponent, shorthand", span("font:1e9pt serif;"), "" },
            { "exponent, after a comment", span("font-size:/**/1e9pt"), "" },
            { "exponent, escaped name", span("font-siz\\65:1e9pt"), "" },
            { "exponent, character reference in the unit", span("font-size:1e9p&#116;"), "" },
            { "exponent, character reference for the colon", span("font-size&#58;1e9pt"), "" },
            { "exponent, after a quoted family", span("font-family:&quot;A;B&quot;; font-size:1e9pt"), "" },
            { "exponent, single-quoted style", "<p><span style='font-size:1e9pt'>x</span></p>", "" },
            { "exponent, unquoted style", "<p><span style=font-size:1e9pt>x</span></p>", "" },
            { "exponent, style element", "<style>span { font-size:1e9pt }</style><p><span>x</span></p>", "" },
            { "exponent, style element with references",
              "<style>span &#123; font-size:1e9p&#116; &#125;</style><p><span>x</span></p>", "" },
            { "exponent, imported style sheet",
              QStringLiteral("<style>@import url(%1);</style><p><span>x</span></p>").arg(sheet()), "" },
            { "blank after the tag's opening bracket", "<p>< span style=\"font-size:1e9pt\">x</span></p>", "" },
            { "quoted tag name", "<p><\"span\" style=\"font-size:1e9pt\">x</span></p>", "" },
            { "processing instruction", "<p><?x style=\"font-size:1e9pt\">x</p>", "" },
            { "escaped quote in a single-quoted style",
              "<p><span style='color:red\\'; font-size:1e9pt'>x</span></p>", "" },
            { "style element, brace in a quoted family",
              "<style>span { font-family:\"}\"; font-size:1e9pt }</style><p><span>x</span></p>", "" },
            { "style element, brace in a comment",
              "<style>span { /* } */ font-size:1e9pt }</style><p><span>x</span></p>", "" },
            { "style element, its end tag in a comment",
              "<style><!-- </style> --> span { font-size:1e9pt }</style><p><span>x</span></p>", "" },
            { "style element after one closed at once",
              "<style/><style>span { font-size:1e9pt }</style><p><span>x</span></p>", "" },
            { "style element ended without its bracket",
              "<style>span { font-size:1e9pt }</style<p><span>x</span></p>", "" },
            { "escaped import",
              QStringLiteral("<style>@\\69mport url(%1);</style><p><span>x</span></p>").arg(sheet()), "" },
            { "linked style sheet",
              QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\" /><p><span>x</span></p>")
                  .arg(sheet()),
              "" },
            { "pixels", span("font-size:100000px;"), "" },
            { "over 1000 points", span("font-size:5000pt;"), "" },
            { "no size", span("font-size:0pt;"), "" },
            { "exponent that the size box takes", span("font-size:1.8e1pt;"), "18pt" },
            { "capital unit, !important, that the size box takes", span("font-size:18PT !important;"), "18pt" },
            { "shorthand that the size box takes", span("font:italic 1.8E1pt/2 serif;"), "18pt" },
            { "pixels that the size box takes", span("font-size:24px;"), "24px" },
            { "blank after the tag's opening bracket, a size the box takes",
              "<p>< span style=\"font-size:18pt\">x</span></p>", "18pt" },
            { "style element, block opened by a hex escape, a size the box takes",
              "<style>span \\7b  font-size:18pt }</style><p><span>x</span></p>", "18pt" },
            { "style element after an end tag that ends none, a size the box takes",
              "<style></b>span { font-size:18pt }</style><p><span>x</span></p>", "18pt" },
            { "largest size", span("font-size:1000pt;"), "1000pt" },
        };
    }

private:
    QString sheet() const { return folder.filePath(QStringLiteral("sizes.css")); }

    QTemporaryDir folder;
};

// The size that the size box shows for text of the format in a box that
// holds its sizes at `zoom` times the equation's, as fontSizeSpellings()
// writes it.
inline QString sizeBoxSize(const QTextCharFormat& format, double zoom)
{
    if (format.hasProperty(QTextFormat::FontPointSize))
        return JTCssNumber(format.fontPointSize() / zoom) + QStringLiteral("pt");
    if (format.hasProperty(QTextFormat::FontPixelSize))
        return QString::number(format.intProperty(QTextFormat::FontPixelSize)) + QStringLiteral("px");
    return QString();
}

} // namespace JTTest
