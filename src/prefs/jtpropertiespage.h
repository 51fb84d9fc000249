#pragma once

#include <QWidget>

// One page of a preferences dialog: a widget that copies values between its
// controls and a record it does not own. The dialog fills a page with
// updateWidgets when it shows it and has it store its controls with update
// when the user leaves it or accepts the dialog.
class JTPropertiesPage : public QWidget
{
    Q_OBJECT

public:
    explicit JTPropertiesPage(QWidget* parent = nullptr);

public slots:
    // Stores the controls into the record, then refreshes them from it.
    // Nothing in the base.
    virtual void update();
    // Called where the record is about to become the defaults; update.
    virtual void updateDefaults();
    // Copies the record into the controls. Nothing in the base.
    virtual void updateWidgets();
    // The page's chance to take the focus when the dialog shows it.
    virtual void setDefaultFocus();
};
