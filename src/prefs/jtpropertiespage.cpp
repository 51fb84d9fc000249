/*
 * Gives every page hook an empty default, except updateDefaults, which falls back to update.
 */
#include "prefs/jtpropertiespage.h"

JTPropertiesPage::JTPropertiesPage(QWidget* parent)
    : QWidget(parent)
{
}

void JTPropertiesPage::update() {}

void JTPropertiesPage::updateDefaults()
{
    update();
}

void JTPropertiesPage::updateWidgets() {}

void JTPropertiesPage::setDefaultFocus() {}
