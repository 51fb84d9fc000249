#pragma once

#include "ui_jttreeproperties.h"

#include <QDialog>
#include <QVector>

class JTPropertiesPage;
class QListWidgetItem;

// A preferences dialog of named pages: the names listed on the left, the
// selected page shown on the right, "Set As Default", "Apply", OK and
// Cancel. The dialog owns its pages. Leaving a page stores it into its
// record and entering one fills it from its record; OK stores the page
// shown. A subclass adds its pages in its constructor, selects the first
// with setCurrentItem and supplies setAsDefault.
class JTTreeProperties : public QDialog
{
    Q_OBJECT

public:
    JTTreeProperties(bool showSetAsDefault, QWidget* parent = nullptr);
    ~JTTreeProperties() override;

    // Adds a page (given without a parent) at the end of the list; the
    // list's selection does not change and the page is not filled.
    void addWidget(const QString& name, JTPropertiesPage* page);

    // The page entered last through the list; null before any.
    JTPropertiesPage* currentPage() const { return currentPage_; }

    Ui_JTTreeProperties ui;

public slots:
    // Stores the page shown, then closes with Accepted.
    void accept() override;
    // Selects the page's row, which fills the page, shows it and gives it
    // the focus. A null page is ignored.
    virtual void setCurrentItem(JTPropertiesPage* page);
    // "Set As Default": keeps the record as the defaults.
    virtual void setAsDefault() = 0;

protected:
    // The page shown stores its controls (update, or updateDefaults).
    void updateFromPage();
    void updateDefaultsFromPage();

private slots:
    void currentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);

private:
    static JTPropertiesPage* pageOf(const QListWidgetItem* item);

    JTPropertiesPage* currentPage_ = nullptr;
    QVector<JTPropertiesPage*> pages_;
};
