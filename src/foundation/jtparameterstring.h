#pragma once

#include <QString>

// A small set of named values kept in one string, "name:value" entries
// joined by ";", so that a record can travel as a single text. The entry
// "*PST*" names the record's type. Names and values are stored as they
// stand: neither may contain ";" or ":".
class JTParameterString
{
public:
    // The value of the first entry with that name; empty when there is none.
    QString Get(const QString& name) const;
    // The value as a number truncated toward zero; -2147483648 when it is
    // missing, unreadable or beyond the int range.
    int GetInt(const QString& name) const;
    // The value as a number; the text-to-number error value when it is
    // missing or unreadable.
    double GetDouble(const QString& name) const;
    // Replaces the value of the first entry with that name, or appends an
    // entry; empty entries are dropped on the way.
    void Set(const QString& name, const QString& value);
    void Set(const QString& name, double value);
    void SetType(const QString& type);
    QString GetType() const;

    QString data;
};
