#include "prefs/jteoptionspage.h"

#include "options/jteoptions.h"

JTEOptionsPage::JTEOptionsPage(JTEOptions* options, QWidget* parent)
    : JTPropertiesPage(parent)
    , options_(options)
{
}

void JTEOptionsPage::update()
{
    updateOptions();
    updateWidgets();
}

void JTEOptionsPage::updateWidgets()
{
    if (options_)
        showOptions(*options_);
}

void JTEOptionsPage::updateOptions()
{
    if (options_)
        storeOptions(*options_);
}
