#include "calc/jtcalculator.h"

#include "calc/jtcalclog.h"
#include "calc/jtnumberreader.h"
#include "foundation/jtc.h"
#include "foundation/jtlocaleinfo.h"
#include "model/jtequation6.h"
#include "options/jteoptions.h"

#include <limits>

namespace {

// Whether the row holds a column or a matrix: a list of values, of which
// the execute text writes one cell or none.
bool holdsList(const JTETokenList& row, int depth)
{
    if (depth > JTE_MAX_NESTING_DEPTH)
        return false;
    for (const JTEToken* token : row.tokens) {
        if (token->type == TK_COLUMN || token->type == TK_MATRIX)
            return true;
        for (const JTETokenList* list : token->childLists())
            if (holdsList(*list, depth + 1))
                return true;
    }
    return false;
}

} // namespace

double JTCalculator::evaluate(const QString& text, bool* ok)
{
    JTEOptions options;
    JTEquation6 equation;
    // A number in E notation is the one decimal number it stands for, also
    // where the display reads its E as a letter ("7.5E+2").
    equation.Set(WithENotationWrittenOut(text, JTLocaleInfo().decimalPoint), options);
    executeText = equation.GetExecuteString(true);
    // The degree mark makes the whole evaluation use degrees.
    if (executeText.contains(QLatin1Char('`'))) {
        executeText.remove(QLatin1Char('`'));
        degreeMode = true;
    }

    bool succeeded = !holdsList(equation.root, 0) && String2RawExec(executeText, program)
                     && RawExec2FunctionExec(program, true);
    double value = JTErrorValue;
    // A selection gives no value to its variable: a text that uses it has
    // no one value.
    if (succeeded)
        value = Fox(std::numeric_limits<double>::quiet_NaN(), &succeeded);
    qCDebug(lcCalc) << "evaluate" << text << "execute text" << executeText << "program" << program.Report()
                    << (succeeded ? "value" : "failed") << value;
    if (ok)
        *ok = succeeded;
    return value;
}
