#pragma once

#include <QString>
#include <QTest>
#include <QVector>

// HTML whose text "a" and "b" stands beside a picture, a background or a
// style sheet that it names by the path "%1": the editor's text holds no
// such thing, so reading the HTML must open nothing, and the text comes in
// as it is.
namespace JTTest {

struct OutsideName
{
    const char* name;
    QString html;
};

inline QVector<OutsideName> outsideNames()
{
    return {
        { "picture", QStringLiteral("<p>a<img src=\"%1\" />b</p>") },
        { "picture of a set size", QStringLiteral("<p>a<img src=\"%1\" width=\"20\" height=\"20\" />b</p>") },
        { "page background", QStringLiteral("<body background=\"%1\"><p>ab</p></body>") },
        { "table background",
          QStringLiteral("<table background=\"%1\"><tr><td>a</td><td>b</td></tr></table>") },
        { "cell background", QStringLiteral("<table><tr><td background=\"%1\">a</td><td>b</td></tr></table>") },
        { "background in a style", QStringLiteral("<p style=\"background-image:url(%1)\">ab</p>") },
        { "linked style sheet",
          QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\" /><p>ab</p>") },
        { "imported style sheet", QStringLiteral("<style>@import url(%1);</style><p>ab</p>") },
    };
}

// The columns "html" and "target" and a row for each of outsideNames()
// naming each target: "FIFO", "/dev/zero" or "missing file".
inline void addOutsideNameRows()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("target");
    for (const OutsideName& name : outsideNames()) {
        for (const char* target : { "FIFO", "/dev/zero", "missing file" })
            QTest::addRow("%s naming %s", name.name, target) << name.html << target;
    }
}

// The path of the target of such a row: the FIFO `fifo`, a missing file
// beside it, or the target itself.
inline QString targetPath(const QString& target, const QString& fifo)
{
    if (target == QLatin1String("FIFO"))
        return fifo;
    return target == QLatin1String("missing file") ? fifo + QStringLiteral(".png") : target;
}

// Whether the text holds "a" and then "b".
inline bool keepsTheText(const QString& text)
{
    const int a = text.indexOf(QLatin1Char('a'));
    return a >= 0 && text.indexOf(QLatin1Char('b'), a) > a;
}

} // namespace JTTest
