/*
 * Turns programs into trace text and removes deleted operations from them. ReportOp looks a code
 * up in a table of 68 names indexed by the code, and writes a number by its value instead. Report
 * joins these names with blanks, writing "#" and the code where the table gives no name.
 * StripDeleted compacts a program in place.
 */
#include "calc/jtexec.h"

#include "foundation/jtc.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

QString JTExec::ReportOp() const
{
    // Indexed by code; an empty entry is a code without a name.
    static const char16_t* const names[] = {
        u"",      u"x",     u"y",     u"z",      u"r",   u"t",      u"q",    u"a",    u"b",    u"c",
        u"d",     u"m",     u"s",     u"h",      u"",    u"",       u"*",    u"/",    u"+",    u"-",
        u"^",     u"sin",   u"cos",   u"tan",    u"asin", u"acos",  u"atan", u"abs",  u"gint", u"(",
        u")",     u"exp",   u"ln",    u"log",    u"log\\", u"sqrt", u"cosh", u"sinh", u"tanh", u"sec",
        u"cosec", u"cot",   u"cis",   u"=",      u"pi",  u"e",      u"i",    u"f",    u"normal", u">",
        u"\u2265", u"<",    u"\u2264", u";",     u"",    u"(",      u")",    u"",     u"",     u"sign",
        u"sgn",   u"!",     u"",      u"k",      u"asec", u"acosec", u"acot", u"~",
    };
    if (op == OP_NUMBER)
        return JTC(value, 8);
    // A code outside 0 to 67 also gives an empty name, so Report writes it as, for example, "#70".
    if (op < 0 || op >= int(std::size(names)))
        return QString();
    return QString::fromUtf16(names[op]);
}

QString JTExecArray::Report() const
{
    QStringList names;
    for (const JTExec& exec : items) {
        const QString name = exec.ReportOp();
        names << (name.isEmpty() ? QStringLiteral("#%1").arg(exec.op) : name);
    }
    return names.join(QLatin1Char(' '));
}

void JTExecArray::StripDeleted()
{
    // std::remove_if moves the kept operations forward in their order, and erase drops the tail it
    // leaves behind.
    items.erase(std::remove_if(items.begin(), items.end(), [](const JTExec& exec) { return exec.op == OP_DELETED; }),
                items.end());
}
