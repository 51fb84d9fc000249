/*
 * Turns the program's argument list into a JTCommandLine: a keyword or document path from the
 * first argument, an object name from the second, and refusal of an object mode whose name is
 * missing or not plain.
 */
#include "shell/jtcommandline.h"

#include <cstdio>

JTCommandLine JTCommandLine::read(const QStringList& arguments)
{
    JTCommandLine line;
    line.argumentCount = arguments.size();
    if (arguments.size() < 2)
        return line;

    // Matching is on the upper-cased word, so "olenew" selects the same mode as "OLENEW".
    const QString keyword = arguments.at(1).toUpper();
    if (keyword == QLatin1String("OLENEW"))
        line.oleMode = ObjectNew;
    else if (keyword == QLatin1String("OLEEDIT"))
        line.oleMode = ObjectEdit;
    else if (keyword == QLatin1String("OLEUPDATE"))
        line.oleMode = ObjectUpdate;
    else if (keyword == QLatin1String("WORD"))
        line.wordTemplatesRequested = true;
    else
        line.documentPath = arguments.at(1);

    if (arguments.size() >= 3) {
        const QString name = arguments.at(2);
        if (isPlainFileName(name))
            line.oleName = name;
        else if (line.oleMode != NoObject)
            line.refusedName = name;
    }
    // E.g. "prog OLEEDIT ../eq" leaves refusedName "../eq", refusedMode ObjectEdit and oleMode
    // NoObject, and the count drops to 1, so hasParameters() is false.
    if (line.oleMode != NoObject && line.oleName.isEmpty()) {
        line.objectNameRefused = true;
        line.refusedMode = line.oleMode;
        line.oleMode = NoObject;
        line.argumentCount = 1;
    }
    return line;
}

bool JTCommandLine::isPlainFileName(const QString& name)
{
    // Any "..", even inside a name such as "a..b", refuses it.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String(".."));
}

void JTCommandLine::reportUpdateFailure(const QString& reason)
{
    // simplified() folds line breaks into spaces, so each failure is one line on standard error.
    std::fprintf(stderr, "OLEUPDATE: %s\n", qUtf8Printable(reason.simplified()));
    std::fflush(stderr);
}
