#pragma once

#include "prefs/jteoptionbindings.h"
#include "prefs/jteoptionspage.h"
#include "ui_jteoptionsvectorpage.h"

#include <QVector>


// The "Vectors" page: automatic recognition of vectors, commas in column
// vectors, what two capitals in a row stand for, how lower-case vectors are
// marked and found, the arrow style, and the letters that count as vectors.
// The choices that only matter to automatic recognition are enabled by the
// record's state; a click on the recognition box stores the page at once.
class JTEOptionsVectorPage : public JTEOptionsPage
{
    Q_OBJECT

public:
    explicit JTEOptionsVectorPage(JTEOptions* options, QWidget* parent = nullptr);

    Ui_JTEOptionsVectorPage ui;

protected:
    void showOptions(const JTEOptions& options) override;
    void storeOptions(JTEOptions& options) override;

private:
    void enableFrom(const JTEOptions& options);

    JTEOptionBindings bindings_;
    QVector<QAbstractButton*> letterBoxes_;
};
