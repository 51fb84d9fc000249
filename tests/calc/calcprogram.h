#pragma once

#include "calc/jtexec.h"

#include <QStringList>

// Programs written as the names of their operations, separated by blanks,
// as JTExecArray::Report writes them: "2 3 4 * +", "sin ( x )", "#0".
namespace CalcTest {

inline JTExecArray programOf(const QString& names)
{
    JTExecArray program;
    for (const QString& name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool number = false;
        const double value = name.toDouble(&number);
        if (number) {
            program.AddExec(OP_NUMBER, value);
            continue;
        }
        if (name.startsWith(QLatin1Char('#'))) {
            program.AddExec(JTOpCode(name.mid(1).toInt()));
            continue;
        }
        for (int code = 1; code <= OP_TILDE; ++code) {
            if (JTExec(JTOpCode(code), 0).ReportOp() == name) {
                program.AddExec(JTOpCode(code));
                break;
            }
        }
    }
    return program;
}

} // namespace CalcTest
