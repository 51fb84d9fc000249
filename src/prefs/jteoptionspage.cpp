/*
 * Base of the options pages. update, updateWidgets and updateOptions forward to the subclass's
 * showOptions and storeOptions on the shared record, and do nothing when no record was given.
 */
#include "prefs/jteoptionspage.h"

#include "foundation/jtpictureicon.h"
#include "options/jteoptions.h"

#include <QLabel>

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

void JTEOptionsPage::showPicture(QLabel* label, const QString& picture)
{
    const QSize size = label->maximumSize();
    label->setPixmap(jtPictureIcon(picture, size).pixmap(size));
}
