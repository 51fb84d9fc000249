#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

// One line of the maker's versions list: "VER", the product number, a text,
// the major and minor version offered, the download address, the address of
// what is new, and at least one more field; fields are separated by ";".
struct JTVersionsDataLine
{
    // The product number of this program.
    static constexpr int ThisProduct = 1;

    // Reads a version line. A line with fewer than eight fields, whose first
    // field is not exactly "VER", or whose product, major or minor field
    // does not read as a number that fits an int, does not load; `product`
    // is then 12, which names no product.
    bool Load(const QString& line);

    int product = 12;
    QString productText;
    int major = 0;
    int minor = 0;
    QString downloadUrl;
    QString whatsNewUrl;
};

// The version lines of a reply, in order: the body is read up to its first
// zero byte as UTF-8 and split at line feeds; lines that do not load are
// left out.
QVector<JTVersionsDataLine> readVersionsReply(const QByteArray& body);

// Whether the weekly check is due: the last check lies more than seven days
// before today, or there was none (a missing or unreadable date).
bool updateCheckDue(const QDate& lastCheck, const QDate& today);

// The notice a reply calls for.
struct JTUpdateNotice
{
    enum Kind { None, NewVersion, NewMajorVersion };

    Kind kind = None;
    // The line that the notice announces.
    JTVersionsDataLine line;
    // A newer major version was seen while checking is on: today becomes
    // the day one was last seen.
    bool renewLastCheckMajor = false;
};

// Goes through the lines of this program in order: a newer minor version of
// the running major version is announced every time; a newer major version
// only while checking is on and when none was seen in the last 30 days.
// The first line that is announced ends the walk, so a reply shows at most
// one notice.
JTUpdateNotice chooseUpdateNotice(const QVector<JTVersionsDataLine>& lines, int runningMajor, int runningMinor,
                                  bool checkingOn, QDate lastCheckMajor, const QDate& today);
