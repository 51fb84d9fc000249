/*
 * Fills the General page's combo boxes with values carried as item data and copies them to and
 * from the document's settings. Reading goes through findData and writing through the current
 * item's data. A value that no item offers therefore blanks its box and is left as it was when the
 * page stores. Both copies do nothing without a document.
 */
#include "prefs/jtgeneralpreferencespage.h"

#include "foundation/jtbasedocsettings.h"

namespace {

constexpr int lockedOLEResolution = 720;

// Makes the item holding `value` current; none when no item holds it.
void showValue(QComboBox* box, const QVariant& value)
{
    // findData gives -1 for an unknown value, and index -1 leaves no current item.
    box->setCurrentIndex(box->findData(value));
}

// The current item's value; a box without a current item keeps `value`, so
// a stored value that no item offers survives.
template <typename T>
void storeValue(const QComboBox* box, T& value)
{
    if (box->currentIndex() >= 0)
        value = box->currentData().value<T>();
}

} // namespace

JTGeneralPreferencesPage::JTGeneralPreferencesPage(JTBaseDocSettings* document, QWidget* parent)
    : JTPropertiesPage(parent)
    , document_(document)
{
    // The same eight choices go into all three resolution boxes; the document stores their data,
    // not their text.
    const QVector<QPair<QString, int>> resolutions = {
        {tr("72 (Web Images)"), 72}, {tr("96"), 96}, {tr("150"), 150}, {tr("220 (PowerPoint)"), 220},
        {tr("300 (Default)"), 300}, {tr("450"), 450}, {tr("600 (High Resolution)"), 600}, {tr("720"), 720}};
    ui.setupUi(this);
    for (QComboBox* box : {ui.copyResolution, ui.exportResolution, ui.oleResolution}) {
        for (const auto& resolution : resolutions)
            box->addItem(resolution.first, resolution.second);
    }
    // Nine zooms, 100% to 300% in steps of 25, stored as factors: 125% is 1.25.
    for (int percent = 100; percent <= 300; percent += 25)
        ui.viewZoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
}

void JTGeneralPreferencesPage::lockOLEResolution()
{
    if (document_)
        document_->oleResolution = lockedOLEResolution;
    // Shown directly, so the box shows 720 even before the page is filled from the document.
    showValue(ui.oleResolution, lockedOLEResolution);
    ui.oleResolution->setEnabled(false);
}

void JTGeneralPreferencesPage::update()
{
    updateOptions();
    updateWidgets();
}

void JTGeneralPreferencesPage::updateWidgets()
{
    if (!document_)
        return;
    showValue(ui.copyResolution, document_->copyResolution);
    showValue(ui.exportResolution, document_->exportResolution);
    showValue(ui.oleResolution, document_->oleResolution);
    showValue(ui.viewZoom, document_->viewZoom);
    ui.transparentPNG->setChecked(document_->transparentPNG);
}

void JTGeneralPreferencesPage::updateOptions()
{
    if (!document_)
        return;
    storeValue(ui.copyResolution, document_->copyResolution);
    storeValue(ui.exportResolution, document_->exportResolution);
    storeValue(ui.oleResolution, document_->oleResolution);
    document_->transparentPNG = ui.transparentPNG->isChecked();
    storeValue(ui.viewZoom, document_->viewZoom);
}
