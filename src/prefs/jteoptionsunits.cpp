#include "prefs/jteoptionsunits.h"

#include "options/jteoptions.h"

JTEOptionsUnits::JTEOptionsUnits(JTEOptions* options, QWidget* parent)
    : JTEOptionsPage(options, parent)
{
    ui.setupUi(this);
}

void JTEOptionsUnits::showOptions(const JTEOptions& options)
{
    QString lines = options.UnitsList;
    ui.units->setPlainText(lines.replace(QLatin1Char(','), QLatin1Char('\n')));
}

// Stored as typed: every line is a unit, blank lines and blanks included.
void JTEOptionsUnits::storeOptions(JTEOptions& options)
{
    options.UnitsList = ui.units->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(','));
}
