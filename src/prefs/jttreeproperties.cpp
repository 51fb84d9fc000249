/*
 * Runs the list-and-stack preferences dialog. Each list item carries its page's pointer as item
 * data, and currentItemChanged drives the page protocol: the page left stores its controls, and
 * the page entered is shown and filled. The entered page becomes currentPage_, which Apply, OK and
 * Set As Default act on.
 */
#include "prefs/jttreeproperties.h"

#include "foundation/jticonscaler.h"
#include "prefs/jtpropertiespage.h"

#include <QListWidgetItem>

JTTreeProperties::JTTreeProperties(bool showSetAsDefault, QWidget* parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.tree, &QListWidget::currentItemChanged, this, &JTTreeProperties::currentItemChanged);
    // Names only: no room is kept for icons.
    ui.tree->setIconSize(iconScaler(0, 0));
    connect(ui.setAsDefault, &QPushButton::clicked, this, &JTTreeProperties::setAsDefault);
    // Apply stores the page shown, as the first step of OK does.
    connect(ui.applyButton, &QPushButton::clicked, this, &JTTreeProperties::updateFromPage);
    ui.setAsDefault->setVisible(showSetAsDefault);
}

JTTreeProperties::~JTTreeProperties()
{
    // Deleting a child removes it from its parent, so the widget cleanup that follows does not
    // delete these pages again.
    qDeleteAll(pages_);
}

void JTTreeProperties::addWidget(const QString& name, JTPropertiesPage* page)
{
    ui.stackedWidget->setCurrentIndex(ui.stackedWidget->addWidget(page));
    pages_.append(page);
    auto* item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(page)));
    ui.tree->addItem(item);
}

JTPropertiesPage* JTTreeProperties::pageOf(const QListWidgetItem* item)
{
    return static_cast<JTPropertiesPage*>(item->data(Qt::UserRole).value<void*>());
}

void JTTreeProperties::currentItemChanged(QListWidgetItem* current, QListWidgetItem* previous)
{
    // Storing before filling means a page that shares fields with the one just left shows the
    // edits just made.
    if (previous)
        pageOf(previous)->update();
    if (!current)
        return;
    JTPropertiesPage* page = pageOf(current);
    ui.stackedWidget->setCurrentWidget(page);
    page->updateWidgets();
    currentPage_ = page;
}

void JTTreeProperties::setCurrentItem(JTPropertiesPage* page)
{
    if (!page)
        return;
    for (int row = 0; row < ui.tree->count(); ++row) {
        // Selecting a new row fills the page through currentItemChanged; reselecting the current
        // row emits nothing.
        if (pageOf(ui.tree->item(row)) == page)
            ui.tree->setCurrentRow(row);
    }
    ui.stackedWidget->setCurrentWidget(page);
    page->setDefaultFocus();
}

void JTTreeProperties::accept()
{
    updateFromPage();
    QDialog::accept();
}

void JTTreeProperties::updateFromPage()
{
    if (currentPage_)
        currentPage_->update();
}

void JTTreeProperties::updateDefaultsFromPage()
{
    if (currentPage_)
        currentPage_->updateDefaults();
}
