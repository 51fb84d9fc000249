#pragma once

#include "prefs/jttreeproperties.h"

class JTEOptions;

// The "Equation Options" dialog: every formatting and parsing option of one
// equation, on seven pages that all edit the one record it is given. "Set
// As Default" keeps the record as the options that new equations take.
class JTEquationPreferencesTree : public JTTreeProperties
{
    Q_OBJECT

public:
    // Opens on "Fonts", filled from the record. The record is not owned.
    explicit JTEquationPreferencesTree(JTEOptions* options, QWidget* parent = nullptr);

    // The openers' protocol: runs the dialog, without "Apply", on a working
    // copy of the record, so that Cancel drops every change. OK assigns the
    // copy to the record and inverts its change toggle, so that every
    // equation holding an earlier copy parses again. True when accepted.
    static bool editOptions(JTEOptions& options);

public slots:
    // Stores the page shown, writes the whole record into the settings
    // group "Default Equation Options" and beeps; the dialog stays open.
    void setAsDefault() override;

private:
    JTEOptions* options_;
};
