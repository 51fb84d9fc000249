#pragma once

#include "laidoutextent.h"

#include <QString>
#include <QTest>
#include <QVector>

// HTML from outside the editor that gives Qt's text layout one length far
// beyond what the text box can lay out, of each kind that Qt reads, on the
// second of two paragraphs "x=1" (so that it keeps its paragraph's format
// where the first joins the text before it): laid out as it is, such a
// length freezes the box or lays it out at a negative height, where it
// shows nothing. The box takes the length out and lays out the text at its
// usual size.
namespace JTTest {

struct OutsideLength
{
    const char* name;
    QString html;
};

inline QVector<OutsideLength> outsideLengths()
{
    const auto paragraph = [](const char* style) {
        return QStringLiteral("<p>x=1</p><p style=\"%1\">x=1</p><p>x=1</p>").arg(style);
    };
    const auto table = [](const char* attributes, const char* cell) {
        return QStringLiteral("<p>x=1</p><table %1><tr><td %2>x=1</td></tr></table><p>x=1</p>").arg(attributes, cell);
    };
    const auto frame = [](const char* style, const char* attributes) {
        return QStringLiteral("<p>x=1</p><table style=\"-qt-table-type: frame; %1\" %2><tr><td>x=1</td></tr></table>"
                              "<p>x=1</p>")
            .arg(style, attributes);
    };
    QString nested = QStringLiteral("x=1");
    for (int depth = 0; depth < 25; ++depth)
        nested = QStringLiteral("<table><tr><td>") + nested + QStringLiteral("</td></tr></table>");
    return {
        { "line height in pixels", paragraph("line-height:1e9px") },
        { "top margin", paragraph("margin-top:1e9px") },
        { "bottom margin", paragraph("margin-bottom:1e6px") },
        { "left margin", paragraph("margin-left:1e6px") },
        { "right margin", paragraph("margin-right:1e6px") },
        { "text indent", paragraph("text-indent:1e9px") },
        { "indent", paragraph("-qt-block-indent:100000") },
        { "list indent", QStringLiteral("<p>x=1</p><ul style=\"-qt-list-indent:100000\"><li>x=1</li></ul>") },
        { "letter spacing", paragraph("letter-spacing:1e9px") },
        { "cell spacing", table("cellspacing=\"1000000000\"", "") },
        { "cell spacing of 1e8", table("cellspacing=\"100000000\"", "") },
        { "negative cell spacing", table("cellspacing=\"-100\"", "") },
        { "cell padding", table("cellpadding=\"1000000000\"", "") },
        { "table border", table("border=\"1000000\"", "") },
        { "table width", table("width=\"1000000\"", "") },
        { "table width in percent", table("width=\"1000000000%\"", "") },
        { "table height", table("height=\"1000000000\"", "") },
        { "table margin", table("style=\"margin:1e9px\"", "") },
        { "column width", table("", "width=\"1000000\"") },
        { "cell padding of its own", table("", "style=\"padding:1e9px\"") },
        { "cell border", table("style=\"border-collapse:collapse\"", "style=\"border:1e6px solid\"") },
        { "picture width", QStringLiteral("<p>x=1</p><p>x=1<img src=\"a.png\" width=\"1e6\" height=\"9\" /></p>") },
        { "picture height", QStringLiteral("<p>x=1</p><p>x=1<img src=\"a.png\" width=\"9\" height=\"1e9\" /></p>") },
        { "frame width and height", frame("", "width=\"1000000\" height=\"1000000\"") },
        { "frame margin", frame("margin:1e6px", "") },
        { "frame border", frame("border-width:1e6px", "") },
        { "tables 25 deep", nested },
        { "cells spanning 100000 columns",
          QStringLiteral("<p>x=1</p><table><tr><td colspan=\"100000\">x=1</td></tr>"
                         "<tr><td colspan=\"100000\">x=1</td></tr></table><p>x=1</p>") },
        { "span spelled with references",
          QStringLiteral("<p>x=1</p><TABLE><TR><TD COL&#83;PAN='1&#48;0000'>x=1</TD></TR>"
                         "<TR><\"td\" colspan=1&#x30;0000>x=1</TR></TABLE><p>x=1</p>") },
    };
}

// The column "html" and a row for each of outsideLengths().
inline void addOutsideLengthRows()
{
    QTest::addColumn<QString>("html");
    for (const OutsideLength& length : outsideLengths())
        QTest::newRow(length.name) << length.html;
}

// A document of a few lines of text is laid out well within this.
constexpr qreal SaneExtent = 5000.0;

} // namespace JTTest
