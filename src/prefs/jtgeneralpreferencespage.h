#pragma once

#include "prefs/jtpropertiespage.h"
#include "ui_jtgeneralpreferencespage.h"

struct JTBaseDocSettings;

// The "General" page of the window preferences: the resolutions of pictures
// for the clipboard, for exported files and for inserted objects, PNG
// transparency and the view zoom. It edits the document's settings in
// place; without a document it reads and writes nothing.
class JTGeneralPreferencesPage : public JTPropertiesPage
{
    Q_OBJECT

public:
    explicit JTGeneralPreferencesPage(JTBaseDocSettings* document, QWidget* parent = nullptr);

    // Inserted objects are always made at 720 dots per inch: the document
    // takes 720 and the choice is disabled.
    void lockOLEResolution();

    Ui_JTGeneralPreferencesPage ui;

public slots:
    // updateOptions, then updateWidgets.
    void update() override;
    void updateWidgets() override;
    virtual void updateOptions();

private:
    JTBaseDocSettings* document_;
};
