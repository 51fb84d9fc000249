#pragma once

#include <QComboBox>

// A combo box holding the usual font sizes, 8 to 72. Whether it is editable
// is up to the form that places it.
class JTFontSizeCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit JTFontSizeCombo(QWidget* parent = nullptr);
};
