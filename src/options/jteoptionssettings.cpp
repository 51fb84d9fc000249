/*
 * Moves every option that has a settings key between a JTEOptions record and the program's
 * QSettings. readSettings and writeSettings open the named group and hand one visitor to
 * visitSettingsKeys, which passes each field to the visitor's number, flag, text, color, font or
 * pen with its key, its fallback and, for numbers, its range. SettingsReader fills the fields from
 * the settings and SettingsWriter stores them. Because both visitors take the same arguments, a
 * single key list drives both reading and writing.
 */
#include "options/jteoptions.h"
#include "options/jteoptionkeys.h"

#include "foundation/jtsettingclamp.h"
#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"

#include <QSettings>
#include <QVariant>

namespace {

// Reads each key into its field; numbers are clamped into their range, a
// font size outside (0, 1000] gives the default size and an absurd pen width
// is repaired as the pen's stream reader repairs it.
class SettingsReader
{
public:
    explicit SettingsReader(const QSettings& settings) : settings_(settings) {}

    void number(const QString& key, int& field, int fallback, int min, int max)
    {
        // A missing key yields the fallback before checkSetting runs, so the fallback is brought
        // into [min, max] too; for example a stored 5000 with a max of 1000 reads as 1000.
        field = checkSetting(settings_.value(key, fallback).toInt(), min, max);
    }
    void number(const QString& key, double& field, double fallback, double min, double max)
    {
        field = checkSetting(settings_.value(key, fallback).toDouble(), min, max);
    }
    void flag(const QString& key, bool& field, bool fallback)
    {
        field = settings_.value(key, fallback).toBool();
    }
    void text(const QString& key, QString& field, const QString& fallback)
    {
        field = settings_.value(key, fallback).toString();
    }
    void color(const QString& key, QColor& field, const QColor& fallback)
    {
        field = settings_.value(key, fallback).value<QColor>();
    }
    void font(const QString& key, QFont& field, const QFont& fallback)
    {
        field = settings_.value(key, fallback).value<QFont>();
        checkFontSize(field, fallback.pointSizeF());
    }
    void pen(const QString& key, JTPen& field, const QPen& fallback)
    {
        field = settings_.value(key, fallback).value<QPen>();
        field.repairWidth();
    }

private:
    const QSettings& settings_;
};

class SettingsWriter
{
public:
    explicit SettingsWriter(QSettings& settings) : settings_(settings) {}

    // The writer ignores fallbacks and ranges: values are stored exactly as the record holds them,
    // and clamping happens only when they are read back.
    void number(const QString& key, int field, int, int, int) { settings_.setValue(key, field); }
    void number(const QString& key, double field, double, double, double) { settings_.setValue(key, field); }
    void flag(const QString& key, bool field, bool) { settings_.setValue(key, field); }
    void text(const QString& key, const QString& field, const QString&) { settings_.setValue(key, field); }
    void color(const QString& key, const QColor& field, const QColor&) { settings_.setValue(key, field); }
    void font(const QString& key, const QFont& field, const QFont&) { settings_.setValue(key, field); }
    void pen(const QString& key, const JTPen& field, const QPen&)
    {
        // Stored as a plain QPen so that the stored value has the type that SettingsReader::pen
        // asks for with value<QPen>().
        settings_.setValue(key, QVariant::fromValue(QPen(field)));
    }

private:
    QSettings& settings_;
};

} // namespace

const QString& JTEOptions::defaultsGroup()
{
    // Built once, on first use, and returned by reference, so every caller names the same group.
    static const QString group = QStringLiteral("Default Equation Options");
    return group;
}

void JTEOptions::readSettings(const QString& group)
{
    // Each call opens the program's settings afresh; beginGroup and endGroup bracket the visit, so
    // every key is looked up inside the group.
    QSettings settings = JTSettingsPlaces::programSettings();
    settings.beginGroup(group);
    SettingsReader reader(settings);
    visitSettingsKeys<JTEOptionFields>(*this, reader);
    settings.endGroup();
}

void JTEOptions::writeSettings(const QString& group) const
{
    QSettings settings = JTSettingsPlaces::programSettings();
    settings.beginGroup(group);
    SettingsWriter writer(settings);
    visitSettingsKeys<const JTEOptionFields>(*this, writer);
    settings.endGroup();
    // JTSettingsFormat::save runs after endGroup, when the settings are back at their top level.
    JTSettingsFormat::save(settings);
}
