#pragma once

#include <QString>

// Mends the HTML habits that an XML reader stops at, so that a word
// processor's clipboard HTML reads to its end.

// Attribute values written without quotes ("lang=EN-US>") are put in double
// quotes, and an attribute without a value gets the empty one.
QString jtQuoteAttributeValues(const QString& html);

// Named entities of HTML 4 other than XML's own five become decimal
// character references; an "&" that starts no known reference is written
// "&amp;", so it reads as itself.
QString jtNamedEntitiesAsReferences(const QString& html);

// Reads the character reference "&#N;" or "&#xN;" (at most eight digits)
// at `at`: its code, its length and whether it is hexadecimal. False when
// none stands there.
bool jtReadCharacterReference(const QString& text, int at, uint* code, int* length, bool* hex);

// The character an HTML 4 entity name stands for; null when the name is
// not one of them.
QChar jtHtmlEntity(const QString& name);

// Removes each bare "<span>" tag and, when no other span tag opens before
// it, the first "</span>" after it. `unpaired` counts the bare tags left
// without a closing tag to remove.
QString jtRemoveBareSpans(const QString& html, int* unpaired);
