/*
 * Looks up the clamp range of one int option by running the settings-key visitor over a default
 * record and matching the field by its address.
 */
#include "options/jteoptionkeys.h"

namespace {

// Finds the range of one int field by its address in a record.
class RangeFinder
{
public:
    explicit RangeFinder(const int* field) : field_(field) {}

    void number(const QString&, const int& field, int, int min, int max)
    {
        if (&field == field_)
            range = {min, max};
    }
    void number(const QString&, const double&, double, double, double) {}
    void flag(const QString&, const bool&, bool) {}
    void text(const QString&, const QString&, const QString&) {}
    void color(const QString&, const QColor&, const QColor&) {}
    void font(const QString&, const QFont&, const QFont&) {}
    void pen(const QString&, const JTPen&, const QPen&) {}

    JTEOptionRange range;

private:
    const int* field_;
};

} // namespace

JTEOptionRange settingsRange(int JTEOptionFields::*field)
{
    // The match works only because every call reads the same static record. A field that no int
    // number call receives leaves range at {0, -1}, which the header marks as no number of the
    // table.
    static const JTEOptionFields probe;
    RangeFinder finder(&(probe.*field));
    visitSettingsKeys<const JTEOptionFields>(probe, finder);
    return finder.range;
}
