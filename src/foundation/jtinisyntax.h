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
//
// They follow Qt 5.15's src/corelib/io/qsettings.cpp rule for rule, and
// each names the function of that file that it follows, so that the two
// can be compared side by side: the lines of QConfFileSettingsPrivate::
// readIniLine(), the groups of readIniFile() and readIniSection(), and the
// escapes and value forms of QSettingsPrivate.
namespace JTIni {

// One logical line (QConfFileSettingsPrivate::readIniLine): it ends at a
// line break outside double quotes, a backslash takes the next character
// (a line break included) with it, and a ";" outside quotes ends the line's
// content.
struct Line
{
    int start = 0;
    int end = 0;
    int equals = -1;
};

// Reads the line at or after `pos` and moves `pos` past it; false at the
// end of the data.
bool readLine(const QByteArray& data, int& pos, Line& line);

// A line that gives a key a value, with the key as Qt names it: the
// prefix of its group followed by the key unescaped. The line's offsets
// are into the whole text.
struct Entry
{
    QString key;
    Line line;
};

// The lines of the text that give keys values, in the order in which Qt
// reads them (QConfFileSettingsPrivate::readIniFile and readIniSection):
// the text of each group is gathered, however often its
// section comes back, and the groups are read in the order of their names,
// so that of a key given twice the value read last counts. The text before
// the first section starts at the text's start, a byte-order mark
// included, which then belongs to the first key there.
QVector<Entry> entries(const QByteArray& data);

// The UTF-8 byte-order mark at the start of a file makes every value of the
// file read as UTF-8 (readIniFile): valueCodec() answers that codec for such a file, and
// none, for Latin-1, otherwise. Keys and group names are read byte by byte
// either way.
const QByteArray& byteOrderMark();
QTextCodec* valueCodec(const QByteArray& data);

// A value's texts as Qt unescapes them (QSettingsPrivate::
// iniUnescapedStringList): a list (texts separated by commas outside
// quotes) or one text. Beside each text: whether it holds a byte
// of 0x80 or more written as itself rather than as an escape.
struct Value
{
    bool isList = false;
    QStringList texts;
    QVector<bool> rawHighBytes;
};

Value unescapedValue(const QByteArray& data, int from, int to, QTextCodec* codec);

// A key or group name with its "%XX", "%UXXXX" and "\" (for "/") escapes
// undone (QSettingsPrivate::iniUnescapedKey).
QString unescapedKey(const QByteArray& data, int from, int to);

// The group name of a section line "[name]" as written.
QByteArray sectionName(const QByteArray& data, const Line& line);

// The prefix that a section line "[name]" gives the keys below it: empty
// for "[General]", else the group name followed by "/" (readIniFile).
QString sectionPrefix(const QByteArray& data, const Line& line);

// Whether Qt decodes the text from a stream of bytes ("@Variant(...)",
// "@DateTime(...)"; QSettingsPrivate::stringToVariant).
bool isBinaryText(const QString& text);

// Whether Qt turns a list's texts one by one into values: it does once one
// of them begins with "@" (and not "@@", an escaped "@";
// QSettingsPrivate::stringListToVariantList).
bool listIsDecoded(const QStringList& texts);

// The value that Qt makes of the texts, binary forms decoded
// (QSettingsPrivate::stringToVariant, stringListToVariantList).
QVariant variantOf(const Value& value);

// The escaped forms that Qt writes (QSettingsPrivate::iniEscapedKey;
// variantToString, variantListToStringList, iniEscapedString and
// iniEscapedStringList).
QByteArray escapedKey(const QString& key);
QByteArray escapedValue(const QVariant& value);

} // namespace JTIni
