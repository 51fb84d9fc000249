#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QTextCodec;

// The INI syntax of settings files exactly as Qt's own INI reader and
// writer handle it: how the text falls into lines, how group names, keys
// and values are escaped, and which value texts stand for a number, a list
// or a binary form. The program reads and writes its settings files with
// these functions, so that Qt's reader reads them as it always has.
namespace JTIni {

// One logical line: it ends at a line break outside double quotes, a
// backslash takes the next character (a line break included) with it, and
// a ";" outside quotes ends the line's content.
struct Line
{
    int start = 0;
    int end = 0;
    int equals = -1;
};

// Reads the line at or after `pos` and moves `pos` past it; false at the
// end of the data.
bool readLine(const QByteArray& data, int& pos, Line& line);

// The UTF-8 byte-order mark at the start of a file makes every value of the
// file read as UTF-8: valueCodec() answers that codec for such a file, and
// none, for Latin-1, otherwise. Keys and group names are read byte by byte
// either way.
const QByteArray& byteOrderMark();
QTextCodec* valueCodec(const QByteArray& data);

// A value's texts as Qt unescapes them: a list (texts separated by commas
// outside quotes) or one text. Beside each text: whether it holds a byte
// of 0x80 or more written as itself rather than as an escape.
struct Value
{
    bool isList = false;
    QStringList texts;
    QVector<bool> rawHighBytes;
};

Value unescapedValue(const QByteArray& data, int from, int to, QTextCodec* codec);

// A key or group name with its "%XX", "%UXXXX" and "\" (for "/") escapes
// undone.
QString unescapedKey(const QByteArray& data, int from, int to);

// The group name of a section line "[name]" as written.
QByteArray sectionName(const QByteArray& data, const Line& line);

// The prefix that a section line "[name]" gives the keys below it: empty
// for "[General]", else the group name followed by "/".
QString sectionPrefix(const QByteArray& data, const Line& line);

// Whether Qt decodes the text from a stream of bytes ("@Variant(...)",
// "@DateTime(...)").
bool isBinaryText(const QString& text);

// Whether Qt turns a list's texts one by one into values: it does once one
// of them begins with "@" (and not "@@", an escaped "@").
bool listIsDecoded(const QStringList& texts);

// The value that Qt makes of the texts, binary forms decoded.
QVariant variantOf(const Value& value);

// The escaped forms that Qt writes.
QByteArray escapedKey(const QString& key);
QByteArray escapedValue(const QVariant& value);

} // namespace JTIni
