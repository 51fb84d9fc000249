#pragma once

// What a word processor makes of pasted Office Math when it stores it in a
// document: the clipboard form's HTML (b, i, span) and mml: elements are
// unwrapped with their content kept, "&nbsp;" becomes U+00A0, a run that
// holds other elements is unwrapped, every remaining run keeps its text
// (written in it or in an m:t) in an m:t, and text standing directly in
// another m: element gets a run of its own.

#include "ommltestsupport.h"

#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace OmmlTest {

struct XmlNode {
    QString name; // empty for text
    QXmlStreamAttributes attributes;
    QString text;
    QVector<XmlNode> children;
};

// The nodes of the fragment, with the entity expanded; empty on an error.
inline QVector<XmlNode> readFragment(const QString& fragment)
{
    QXmlStreamReader reader(wrapped(fragment));
    QVector<XmlNode> stack{XmlNode()};
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            stack.append({reader.qualifiedName().toString(), reader.attributes(), QString(), {}});
            break;
        case QXmlStreamReader::EndElement: {
            const XmlNode done = stack.takeLast();
            stack.last().children.append(done);
            break;
        }
        case QXmlStreamReader::Characters:
            stack.last().children.append({QString(), {}, reader.text().toString(), {}});
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || stack.size() != 1 || stack.first().children.size() != 1)
        return {};
    return stack.first().children.first().children; // inside the wrapping root
}

inline XmlNode textRun(const QString& text)
{
    XmlNode t{QStringLiteral("m:t"), {}, QString(), {{QString(), {}, text, {}}}};
    t.attributes.append(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    return {QStringLiteral("m:r"), {}, QString(), {t}};
}

// Adjacent texts joined, each text then put into a run of its own.
inline QVector<XmlNode> textsInRuns(const QVector<XmlNode>& nodes)
{
    QVector<XmlNode> out;
    QString pending;
    for (const XmlNode& node : nodes) {
        if (node.name.isEmpty()) {
            pending += node.text;
            continue;
        }
        if (!pending.isEmpty())
            out.append(textRun(pending));
        pending.clear();
        out.append(node);
    }
    if (!pending.isEmpty())
        out.append(textRun(pending));
    return out;
}

inline QVector<XmlNode> storedForm(const QVector<XmlNode>& nodes);

inline QVector<XmlNode> storedForm(const XmlNode& node)
{
    if (node.name.isEmpty())
        return {node};
    const QVector<XmlNode> content = storedForm(node.children);
    // A run's m:t is written again round the run's whole text.
    if (node.name == QLatin1String("b") || node.name == QLatin1String("i") || node.name == QLatin1String("span")
        || node.name.startsWith(QLatin1String("mml:")) || node.name == QLatin1String("m:t"))
        return content;
    if (node.name == QLatin1String("m:r")) {
        QVector<XmlNode> properties;
        QString text;
        for (const XmlNode& child : content) {
            if (child.name == QLatin1String("m:rPr"))
                properties.append(child);
            else if (child.name.isEmpty())
                text += child.text;
            else
                return content; // a run holding other elements
        }
        XmlNode run = textRun(text);
        run.children = properties + run.children;
        return {run};
    }
    XmlNode element = node;
    element.children = textsInRuns(content);
    return {element};
}

inline QVector<XmlNode> storedForm(const QVector<XmlNode>& nodes)
{
    QVector<XmlNode> out;
    for (const XmlNode& node : nodes)
        out += storedForm(node);
    return out;
}

inline void writeNode(QXmlStreamWriter& writer, const XmlNode& node)
{
    if (node.name.isEmpty()) {
        writer.writeCharacters(node.text);
        return;
    }
    writer.writeStartElement(node.name);
    for (const QXmlStreamAttribute& attribute : node.attributes)
        writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    for (const XmlNode& child : node.children)
        writeNode(writer, child);
    writer.writeEndElement();
}

// The clipboard form of one equation as the m:oMath element of a stored
// document.
inline void writeStoredMath(QXmlStreamWriter& writer, const QString& fragment)
{
    XmlNode math{QStringLiteral("m:oMath"), {}, QString(), textsInRuns(storedForm(readFragment(fragment)))};
    writeNode(writer, math);
}

} // namespace OmmlTest
