#pragma once

#include "options/jteoptions.h"
#include "prefs/jteoptionspage.h"
#include "ui_jteoptionslogicpage.h"

#include <QString>
#include <QVector>

// The "Logic Symbols" page: the character drawn for the and, implies, not
// and iff operators, each chosen from a short list. The record holds each
// choice as the character's decimal code point written as text.
class JTEOptionsLogicPage : public JTEOptionsPage
{
    Q_OBJECT

public:
    explicit JTEOptionsLogicPage(JTEOptions* options, QWidget* parent = nullptr);

    Ui_JTEOptionsLogicPage ui;

protected:
    void showOptions(const JTEOptions& options) override;
    void storeOptions(JTEOptions& options) override;

private:
    struct Choice
    {
        QComboBox* combo;
        QString JTEOptionFields::*field;
    };
    QVector<Choice> choices_;
};
