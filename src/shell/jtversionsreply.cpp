/*
 * Parses the versions reply into lines, picks the notice those lines call for, and decides whether
 * the weekly check is due. readVersionsReply hands each text line to JTVersionsDataLine::Load,
 * whose three number fields must pass readIntField. chooseUpdateNotice then walks the loaded lines
 * in reply order and stops at the first line it announces.
 */
#include "shell/jtversionsreply.h"

#include "foundation/jtc.h"

#include <QStringList>
#include <cmath>

namespace {

// A number field truncated to an int. Text that does not read as a number,
// or whose value lies outside the int range, is refused and never converted.
bool readIntField(const QString& text, int* value)
{
    const double number = JTC(text, true);
    // The bounds keep int(number) defined: -2147483648.9 is kept and truncates to -2147483648,
    // while -2147483649 is refused.
    if (!std::isfinite(number) || number <= -2147483649.0 || number >= 2147483648.0)
        return false;
    *value = int(number);
    return true;
}

} // namespace

bool JTVersionsDataLine::Load(const QString& line)
{
    // Reset first, so a line that fails to load always carries 12, which never matches
    // ThisProduct.
    product = 12;
    const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    // Empty parts still count toward the eight fields. A carriage return before the line feed ends
    // up in the last field, which is never among the seven that are read.
    if (fields.size() < 8 || fields.at(0) != QLatin1String("VER"))
        return false;
    int readProduct = 0;
    int readMajor = 0;
    int readMinor = 0;
    if (!readIntField(fields.at(1), &readProduct) || !readIntField(fields.at(3), &readMajor)
        || !readIntField(fields.at(4), &readMinor))
        return false;
    product = readProduct;
    productText = fields.at(2);
    major = readMajor;
    minor = readMinor;
    downloadUrl = fields.at(5);
    whatsNewUrl = fields.at(6);
    return true;
}

QVector<JTVersionsDataLine> readVersionsReply(const QByteArray& body)
{
    const int end = body.indexOf('\0');
    const QString text = QString::fromUtf8(end < 0 ? body : body.left(end));
    QVector<JTVersionsDataLine> lines;
    for (const QString& textLine : text.split(QLatin1Char('\n'))) {
        JTVersionsDataLine line;
        if (line.Load(textLine))
            lines.append(line);
    }
    return lines;
}

bool updateCheckDue(const QDate& lastCheck, const QDate& today)
{
    // Due from the eighth day on: after a check on the 1st, the 8th is not yet due but the 9th is.
    return !lastCheck.isValid() || lastCheck.addDays(7) < today;
}

JTUpdateNotice chooseUpdateNotice(const QVector<JTVersionsDataLine>& lines, int runningMajor, int runningMinor,
                                  bool checkingOn, QDate lastCheckMajor, const QDate& today)
{
    JTUpdateNotice notice;
    for (const JTVersionsDataLine& line : lines) {
        if (line.product != JTVersionsDataLine::ThisProduct)
            continue;
        if (line.major == runningMajor && line.minor > runningMinor) {
            notice.kind = JTUpdateNotice::NewVersion;
            notice.line = line;
            return notice;
        }
        if (line.major > runningMajor && checkingOn) {
            notice.renewLastCheckMajor = true;
            const bool announce = !lastCheckMajor.isValid() || lastCheckMajor.addDays(30) < today;
            // Today becomes the date in the local copy, so later newer-major lines in this walk
            // are never announced, while newer-minor lines still are.
            lastCheckMajor = today;
            if (announce) {
                notice.kind = JTUpdateNotice::NewMajorVersion;
                notice.line = line;
                return notice;
            }
        }
    }
    return notice;
}
