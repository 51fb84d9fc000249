#pragma once

#include "model/jtfontcolor.h"

#include <QString>
#include <QStringList>

// Small readers of the HTML that QTextEdit::toHtml writes. They rely on Qt's
// own form (every "p" and "span" carries attributes and a closing tag, sizes
// in points) instead of a general HTML parser. Searches are case-sensitive;
// positions are QString character positions.

// The first element of `tag` at or after `from`: {whole element, content,
// attribute text}. Three empty strings when there is none. Nested elements
// of the same tag are not supported: the first closing tag ends it.
QStringList _extractTag(QString& text, QString tag, int from);

// Appends `piece` unless it is empty or begins with a line feed (the line
// feeds that Qt puts between block elements).
void _append(QStringList& list, const QString& piece);

// The elements of `tag` and the stretches between them, in order; pieces
// that are empty or begin with a line feed are left out.
QStringList _splitTag(QString& text, QString tag);

// The font named by the four properties of a body style (family, size in
// points, weight, style); the colour is black. A family is read as Qt quotes
// and escapes it, so any name comes back exactly.
JTFontColor _getFont(QString& style);

// The value of the style property `name` (e.g. "color:") up to the next ";".
// Only a whole property name matches: "color:" is not found at the end of
// "background-color:".
QString _findFontParameter(const QString& style, const QString& name, int from);

// `base` changed by a span's style. The span's family is ignored when
// keepFamily is set, its size only when keepFamily and keepSize both are.
// Underline and strike-out follow the style alone.
JTFontColor _modifyFont(const QString& style, JTFontColor& base, bool keepFamily, bool keepSize);

// The text of an HTML text node: "&quot;", "&amp;", "&gt;" and "&lt;"
// decoded in a single pass, so typed text such as "&lt;" (held as
// "&amp;lt;") comes back as "&lt;".
QString _decodeEntities(const QString& text);
