// Evaluates linear texts for the cross-check against Python's math module:
// each line of standard input is "deg" or "rad", a tab and the text; each
// line of output is the value with 17 significant digits, a tab and the text
// that "Evaluate Selection" puts on the clipboard, or "error".

#include "calc/jtcalculator.h"
#include "foundation/jtc.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    QString line;
    while (in.readLineInto(&line)) {
        const int tab = line.indexOf(QLatin1Char('\t'));
        JTCalculator calculator;
        calculator.degreeMode = line.leftRef(tab) == QLatin1String("deg");
        bool ok = false;
        const double value = calculator.evaluate(line.mid(tab + 1), &ok);
        if (ok)
            out << QString::number(value, 'g', 17) << '\t' << JTCResult(value, 8) << '\n';
        else
            out << "error\n";
    }
    return 0;
}
