#include "entry/jtesizeboxinput.h"

#include "entry/jteentryfonts.h"
#include "foundation/jtc.h"
#include "foundation/jtlinearmeasure.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

JTESizeBoxInput::JTESizeBoxInput(QComboBox* box)
    : QObject(box)
    , box_(box)
{
    box_->setInsertPolicy(QComboBox::NoInsert);
    // The box itself turns Enter or leaving on a list entry's text into a
    // pick of that entry (activated), ahead of editingFinished.
    connect(box_, qOverload<int>(&QComboBox::activated), this, &JTESizeBoxInput::reportChoice);
    connect(box_->lineEdit(), &QLineEdit::editingFinished, this, &JTESizeBoxInput::finishTyping);
    box_->installEventFilter(this);
}

void JTESizeBoxInput::show(double points)
{
    if (jteIsUsableFontSize(points))
        lastUsable_ = points;
    const QString size = JTC(points, -1);
    // With the list's current entry equal to the text, the box sees nothing
    // to pick when it is merely entered and left.
    const int entry = box_->findText(size);
    if (entry >= 0)
        box_->setCurrentIndex(entry);
    box_->setEditText(size);
}

bool JTESizeBoxInput::read(double* points) const
{
    JTLinearMeasure measure;
    measure.unit = JTLinearMeasure::Points;
    measure.defaultUnit = JTLinearMeasure::Points;
    measure.Set(box_->currentText());
    *points = measure.GetPointSize();
    return jteIsUsableFontSize(*points);
}

double JTESizeBoxInput::stepped(double (*step)(double)) const
{
    double points = 0;
    return step(read(&points) ? points : lastUsable_);
}

void JTESizeBoxInput::reportChoice()
{
    double points = 0;
    if (read(&points))
        lastUsable_ = points;
    // Reported once: leaving the box after Enter does not report it again.
    box_->lineEdit()->setModified(false);
    emit chosen(box_->hasFocus());
}

void JTESizeBoxInput::finishTyping()
{
    // Opening the list moves the focus into its popup: the user is still
    // choosing.
    if (box_->lineEdit()->isModified() && !QApplication::activePopupWidget())
        reportChoice();
}

bool JTESizeBoxInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        box_->lineEdit()->setModified(false);
        emit abandoned();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
