#pragma once

// Support for the MathML tests: the lines of linear text whose MathML is
// checked, the option sets that change the MathML, the documents the
// fragments are wrapped in, and checks of well-formedness and of the number
// of children of the script, fraction and accent elements.

#include "options/jteoptions.h"

#include <QHash>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

namespace MathMLCheck {

inline const QString& namespaceUri()
{
    static const QString uri = QStringLiteral("http://www.w3.org/1998/Math/MathML");
    return uri;
}

// One construct or more of every kind the parser builds, as typed.
inline QStringList corpus()
{
    return {
        // Rows, signs and texts.
        "x+1=2", "a-b*c", "2*3", "2 3", "2!!3", "y = -2.5x + 3", "sin x + cos(2x)", "sin-1 x", "30` + al <= be",
        "\"speed\" = 5 km", "\"a<b & c>d\"", "a<=>b -> c", "a>b", "a<b", "x\u00BBy", "a.b", "1,2", "x :y",
        // Scripts.
        "x^2", "e^(i pi)+1=0", "x^(y^2)", "a\\1+a\\2", "2.5E3", "x^-2", "sin^2(x)", "x^", "\\1", "^2", "x\\1^2",
        "x^x^x^x", "x^(a\\1)", "(x^(y^2))", "x^(int x)",
        // Fractions and roots.
        "1/2", "(a+b)/(c-d)", "1/(1+1/x)", "y = 2 3/4", "x=(-b+-sr(b^2-4ac))/2a", "(a,b)", "/2", "1/", "sr(x)",
        "sr(x^2+y^2)", "sr()", "(3)root(x)", "root(8)", "sr(1/2)",
        // Brackets.
        "(a+b)", "[1/(2/3)]", "{x/y}", "|x/2|", "[|a/b|]", "(a+b)_", "(a+b)^2", "(x\\1)", "(a]", "(a", "a)", "()",
        "[x](1,0)", "{(a,b)&(c,d)#", "((((x))))",
        // Operators with limits.
        "int(0,1) x dx", "int x dx", "int(,1) f", "int(0", "sum(k=1,n) k^2", "sigma(i=0,10) i", "product(k=1,n) k",
        "lim(x->0) sin x/x", "lim() f", "box(x+1)", "box()", "box", "so(x)", "so", "d/dx x^2 @(x=3)", "f @(p)",
        "int(a,f(b,c))", "int(0,1) lim(x->0)(x)",
        // Matrices and columns.
        "[(1)&(3)  (2)&(4)  ]", "[(a)&(b)&(c)  (d)&(e)]", "(1)&(2)", "[(1)&(2)\u00A0(3)&(4)]",
        // Vectors, marks and the rest.
        "AB", "AB+CD", "v", "-->v", "<--v", "<->v", "-->(-->yC", "a_", "x^^", "x:", "x::", "12_", "1.2_3", "5::",
        "arc AB", "6div2", "5C2", "10P3", "1 1/2", "a&b", "x#",
    };
}

// Option sets that between them give every value of each option that
// changes the MathML; with `damaged`, also one value outside every range,
// which only a damaged document can carry.
inline QVector<JTEOptions> optionSets(bool damaged)
{
    QVector<JTEOptions> sets;
    QList<int> values{0, 1, 2, 3};
    if (damaged)
        values << 9;
    for (int value : values) {
        JTEOptions options;
        options.DoubleCaps = value;
        options.DisplayVect = value;
        options.IntegralStyle = value;
        sets.append(options);
    }
    return sets;
}

// The fragment as a MathML document with the "mml" prefix.
inline QString document(const QString& fragment)
{
    return "<mml:math xmlns:mml=\"" + namespaceUri() + "\">" + fragment + "</mml:math>";
}

// The fragment with its elements in the default namespace.
inline QString unprefixed(const QString& fragment)
{
    return QString(fragment).replace("<mml:", "<").replace("</mml:", "</");
}

inline bool wellFormed(const QString& fragment)
{
    QXmlStreamReader reader(document(fragment));
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// The elements that take a fixed number of children, and those that may
// hold text.
inline int expectedChildren(const QString& name)
{
    static const QHash<QString, int> counts{{"msup", 2},    {"msub", 2},   {"mfrac", 2},
                                            {"mroot", 2},   {"mover", 2},  {"munder", 2},
                                            {"msubsup", 3}, {"munderover", 3}};
    return counts.value(name, -1);
}

inline bool holdsText(const QString& name)
{
    return name == QLatin1String("mi") || name == QLatin1String("mn") || name == QLatin1String("mo")
        || name == QLatin1String("mtext");
}

// Each element that has the wrong number of children or text where only
// elements may stand, described; empty when there is none.
inline QString arityProblems(const QString& fragment)
{
    struct Open {
        QString name;
        int children;
    };
    QString problems;
    QVector<Open> open;
    QXmlStreamReader reader(document(fragment));
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!open.isEmpty())
                ++open.last().children;
            open.append({reader.name().toString(), 0});
            break;
        case QXmlStreamReader::EndElement: {
            const Open element = open.takeLast();
            const int expected = expectedChildren(element.name);
            if (expected >= 0 && element.children != expected)
                problems += QStringLiteral("%1 has %2 children; ").arg(element.name).arg(element.children);
            break;
        }
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace() && !open.isEmpty() && !holdsText(open.last().name))
                problems += QStringLiteral("text \"%1\" in %2; ").arg(reader.text().toString(), open.last().name);
            break;
        default:
            break;
        }
    }
    return problems;
}

} // namespace MathMLCheck
