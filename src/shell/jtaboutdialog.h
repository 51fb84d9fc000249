#pragma once

#include "ui_jtaboutdialog.h"

#include <QDialog>

// The About box: the product and its version, the copyright line, where the
// notices of the word lists compiled into the program are, and the maker's
// contact box with links to the web site and the e-mail address.
class JTAboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit JTAboutDialog(QWidget* parent = nullptr);

    Ui_JTAboutDialog form;
};
