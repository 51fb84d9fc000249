#include "prefs/jteoptionsmacrospage.h"

#include "options/jteoptions.h"

#include <QStringList>

namespace {
const QChar Separator = QLatin1Char('%');
const QChar Guillemet = QChar(0x00BB);
const QChar Tab = QLatin1Char('\t');

// The odd-numbered separators end a name, the even-numbered ones a pair.
QString linesFromMacroList(QString list)
{
    bool endsName = true;
    for (QChar& c : list) {
        if (c == Separator) {
            c = endsName ? Guillemet : QLatin1Char('\n');
            endsName = !endsName;
        }
    }
    return list;
}

// Each line is one pair, split at its first "»" or tab; a line with
// neither is a name whose expansion is empty. Blank lines are dropped and a
// "%" typed in a line is removed, so that no line moves the later pairs out
// of step.
QString macroListFromLines(const QString& text)
{
    QStringList items;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line.remove(Separator);
        if (line.trimmed().isEmpty())
            continue;
        int split = 0;
        while (split < line.size() && line.at(split) != Guillemet && line.at(split) != Tab)
            ++split;
        items << line.left(split) << line.mid(split + 1);
    }
    QString list = items.join(Separator);
    while (list.endsWith(Separator))
        list.chop(1);
    return list;
}

} // namespace

JTEOptionsMacrosPage::JTEOptionsMacrosPage(JTEOptions* options, QWidget* parent)
    : JTEOptionsPage(options, parent)
{
    ui.setupUi(this);
}

void JTEOptionsMacrosPage::showOptions(const JTEOptions& options)
{
    ui.plainTextEdit->setPlainText(linesFromMacroList(options.MacroList));
}

void JTEOptionsMacrosPage::storeOptions(JTEOptions& options)
{
    options.MacroList = macroListFromLines(ui.plainTextEdit->toPlainText());
}
