/*
 * Builds the two-page window preferences dialog over the document's settings and writes them back
 * on Apply or OK. The General page edits the document in place, so apply only has to store the
 * page shown and then call the document's write.
 */
#include "prefs/jtewidgetpreferencestree.h"

#include "foundation/jtbasedocsettings.h"
#include "foundation/jtsettingclamp.h"
#include "foundation/jtsettingsplaces.h"
#include "prefs/jtgeneralpreferencespage.h"
#include "prefs/jtresetpreferencespage.h"

#include <QSettings>

JTEWidgetPreferencesTree::JTEWidgetPreferencesTree(JTBaseDocSettings* document, QString settingsFile,
                                                   JTProgramExit exit, QWidget* parent)
    : JTTreeProperties(false, parent)
    , document_(document)
    , general_(new JTGeneralPreferencesPage(document))
{
    setWindowTitle(tr("JT Equation Preferences"));
    addWidget(tr("General"), general_);
    // Called once the page exists, so the document already holds 720 before the page is first
    // filled.
    general_->lockOLEResolution();
    addWidget(tr("Reset"), new JTResetPreferencesPage(std::move(settingsFile), std::move(exit)));
    document_->viewZoom = viewZoomSetting(JTSettingsPlaces::programSettings().value(QStringLiteral("BaseDoc/viewZoom")));
    setCurrentItem(general_);
    connect(ui.applyButton, &QPushButton::clicked, this, &JTEWidgetPreferencesTree::apply);
}

void JTEWidgetPreferencesTree::run(JTBaseDocSettings* document, QWidget* mainWindow)
{
    JTEWidgetPreferencesTree dialog(document, JTSettingsPlaces::realName(JTSettingsPlaces::programSettings().fileName()),
                                    JTProgramExit::standard(mainWindow));
    // The result is not read; writing happens in apply.
    dialog.exec();
}

void JTEWidgetPreferencesTree::apply()
{
    updateFromPage();
    document_->write();
}

void JTEWidgetPreferencesTree::accept()
{
    // Replaces the base accept, so the page is stored and the document written once before the
    // dialog closes.
    apply();
    QDialog::accept();
}
