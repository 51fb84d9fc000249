#pragma once

// Support for the MathML tests: the documents the fragments are wrapped in,
// and checks of well-formedness and of the number of children of the
// script, fraction and accent elements.

#include <QHash>
#include <QString>
#include <QXmlStreamReader>

namespace MathMLCheck {

inline const QString& namespaceUri()
{
    static const QString uri = QStringLiteral("http://www.w3.org/1998/Math/MathML");
    return uri;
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
