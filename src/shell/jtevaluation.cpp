/*
 * Implements the two calculator commands. connectCommands keeps the document and the
 * Degrees/Radians action, then routes both actions here. editEvaluate copies the selection and
 * passes it to evaluateClipboard, which reads the mode that editDegRad flips.
 */
#include "shell/jtevaluation.h"

#include "calc/jtcalculator.h"
#include "foundation/jtc.h"
#include "shell/jtequationcollection.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextEdit>

void JTEvaluation::connectCommands(JTEquationCollection* document, QAction* evaluate, QAction* degreesRadians)
{
    this->document = document;
    this->degreesRadians = degreesRadians;
    connect(evaluate, &QAction::triggered, this, &JTEvaluation::editEvaluate);
    connect(degreesRadians, &QAction::triggered, this, &JTEvaluation::editDegRad);
}

bool JTEvaluation::evaluateClipboard() const
{
    QClipboard* clipboard = QApplication::clipboard();
    JTCalculator calculator;
    // A new calculator is made for each evaluation, so the current mode reaches it every time.
    calculator.degreeMode = degreeMode;
    bool ok = false;
    const double value = calculator.evaluate(clipboard->text(), &ok);
    if (!ok)
        return false;
    // Clearing first drops any other format the copy put there, so only the plain-text value
    // remains.
    clipboard->clear();
    auto result = new QMimeData;
    result->setText(JTCResult(value, 8));
    clipboard->setMimeData(result);
    return true;
}

void JTEvaluation::editEvaluate()
{
    if (!document || !document->selectedEquation())
        return;
    // Without a selection the clipboard keeps what it holds, and that is
    // evaluated.
    if (QTextEdit* box = document->textEdit())
        box->copy();
    if (!evaluateClipboard())
        QApplication::beep();
}

void JTEvaluation::editDegRad()
{
    // Only reached through the action connected in connectCommands, so degreesRadians is already
    // set.
    degreeMode = !degreeMode;
    degreesRadians->setIcon(QIcon(degreeMode ? QStringLiteral(":/Toolbar/Resources/degrees.png")
                                             : QStringLiteral(":/Toolbar/Resources/radians.png")));
}
