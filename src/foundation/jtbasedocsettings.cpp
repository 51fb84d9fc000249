/*
 * Loads and stores the BaseDoc group of the program's settings. Both read and write use the same
 * keys, and read's defaults match the struct's initial values except viewZoom, which goes through
 * viewZoomSetting. Read must run before the values are used, and write persists whatever the
 * fields hold.
 */
#include "foundation/jtbasedocsettings.h"

#include "foundation/jtsettingclamp.h"
#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"

#include <QSettings>

namespace {

const QString group = QStringLiteral("BaseDoc");

} // namespace

void JTBaseDocSettings::read()
{
    // The keys below are relative to the group, so the group is opened first and closed before
    // anything else uses the settings object.
    QSettings settings = JTSettingsPlaces::programSettings();
    settings.beginGroup(group);
    // A stored text that is not a number reads as 0 through toInt. That is below 36, so
    // checkSetting's bounds apply to it as well.
    copyResolution = checkSetting(settings.value("copyResolution", 300).toInt(), 36, 1200);
    exportResolution = checkSetting(settings.value("exportResolution", 300).toInt(), 36, 1200);
    oleResolution = checkSetting(settings.value("oleResolution", 300).toInt(), 36, 1200);
    cropMargin = checkSetting(settings.value("cropMargin", 5).toInt(), 0, 1000);
    transparentPNG = settings.value("transparentPNG", true).toBool();
    // The raw variant is passed, so viewZoomSetting decides both the value for an absent key and
    // the handling of a bad one.
    viewZoom = viewZoomSetting(settings.value("viewZoom"));
    interviewed = settings.value("interviewed", false).toBool();
    checkedWordIntegration = settings.value("checkedWordIntegration", false).toBool();
    settings.endGroup();
}

void JTBaseDocSettings::write() const
{
    QSettings settings = JTSettingsPlaces::programSettings();
    settings.beginGroup(group);
    settings.setValue("copyResolution", copyResolution);
    settings.setValue("exportResolution", exportResolution);
    settings.setValue("oleResolution", oleResolution);
    settings.setValue("cropMargin", cropMargin);
    settings.setValue("transparentPNG", transparentPNG);
    settings.setValue("viewZoom", viewZoom);
    settings.setValue("interviewed", interviewed);
    settings.setValue("checkedWordIntegration", checkedWordIntegration);
    settings.endGroup();
    // The settings go to JTSettingsFormat::save only after endGroup has closed the group.
    JTSettingsFormat::save(settings);
}
