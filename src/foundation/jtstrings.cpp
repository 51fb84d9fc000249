/*
 * Implements small text chores on QString: in-place trimming, filtering and cutting to a leading
 * run, membership tests on zero-terminated lists, hexadecimal parsing, loading a whole file and
 * framing an HTML page.
 */
#include "foundation/jtstrings.h"

#include <QFile>
#include <QTextStream>

void TrimRight(QString& text, QChar c)
{
    // Walks back from the end while the character matches and truncates once, so "ab--" trimmed of
    // '-' becomes "ab".
    int end = text.size();
    while (end > 0 && text.at(end - 1) == c)
        --end;
    text.truncate(end);
}

void TrimRight(QString& text, const QString& set)
{
    int end = text.size();
    while (end > 0 && set.contains(text.at(end - 1)))
        --end;
    text.truncate(end);
}

void TrimLeft(QString& text, QChar c)
{
    int start = 0;
    while (start < text.size() && text.at(start) == c)
        ++start;
    text.remove(0, start);
}

void TrimLeft(QString& text, const QString& set)
{
    int start = 0;
    while (start < text.size() && set.contains(text.at(start)))
        ++start;
    text.remove(0, start);
}

void StripAllBut(QString& text, const QString& keep)
{
    // Builds the kept characters apart and assigns them at the end, so "a1b2" kept to "0123456789"
    // becomes "12".
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : qAsConst(text)) {
        if (keep.contains(c))
            kept += c;
    }
    text = kept;
}

namespace {

// With `inSet` true it keeps the leading run of characters from `set`, with false the leading run
// of others: cutting "ab,c" to the run outside "," gives "ab".
void cutToLeadingRun(QString& text, const QString& set, bool inSet)
{
    int end = 0;
    while (end < text.size() && set.contains(text.at(end)) == inSet)
        ++end;
    text.truncate(end);
}

bool allIn(const QString& text, const QString& set)
{
    // The text is all in the set exactly when its leading run of set characters is the whole of
    // it.
    QString span = text;
    SpanIncluding(span, set);
    return span == text;
}

// The list must hold the terminator, since the walk stops only there or at a match.
template<typename T>
bool inZeroTerminated(const T& value, const T* list, const T& terminator)
{
    for (; *list != terminator; ++list) {
        if (*list == value)
            return true;
    }
    return false;
}

} // namespace

void SpanIncluding(QString& text, const QString& set)
{
    cutToLeadingRun(text, set, true);
}

void SpanExcluding(QString& text, const QString& set)
{
    cutToLeadingRun(text, set, false);
}

bool isUpperCase(const QString& text)
{
    return allIn(text, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

bool isLowerCase(const QString& text)
{
    return allIn(text, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
}

bool in(QChar value, const QChar* list)
{
    return inZeroTerminated(value, list, QChar(0));
}

bool in(int value, const int* list)
{
    return inZeroTerminated(value, list, 0);
}

bool in(double value, const double* list)
{
    return inZeroTerminated(value, list, 0.0);
}

// The order is 1 to 9, then 0 and the point; the zero entry ends the list for in().
const QChar Digits[] = {QLatin1Char('1'), QLatin1Char('2'), QLatin1Char('3'), QLatin1Char('4'),
                        QLatin1Char('5'), QLatin1Char('6'), QLatin1Char('7'), QLatin1Char('8'),
                        QLatin1Char('9'), QLatin1Char('0'), QLatin1Char('.'), QChar(0)};

int hexToInt(QChar digit)
{
    // Upper-casing first lets 'a' to 'f' count as 10 to 15.
    const char16_t c = digit.toUpper().unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return 0;
}

int hexToInt(const QString& digits)
{
    quint32 sum = 0;
    const int count = qMin(digits.size(), 8);
    for (int place = 0; place < count; ++place)
        sum += quint32(hexToInt(digits.at(digits.size() - 1 - place))) << (4 * place);
    return int(sum);
}

bool quoteOpensAfter(uint before)
{
    return QChar::isSpace(before) || before == '(' || before == '[' || before == '{';
}

QString JTLoadStringFromFile(const QString& path)
{
    QFile file(path);
    // Text mode turns the file's line ends into '\n' as it reads.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QTextStream(&file).readAll();
}

QString HTMLHeader(const QString& title)
{
    // The title goes in as it is given, with CRLF line ends throughout.
    return QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\">\r\n<title>")
        + title + QStringLiteral("</title>\r\n</head>\r\n<body>\r\n");
}

QString HTMLFooter()
{
    return QStringLiteral("</body></html>");
}
