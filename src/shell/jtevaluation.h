#pragma once

#include <QObject>

class JTEquationCollection;
class QAction;

// "Evaluate Selection" and "Degrees/Radians". Evaluating copies the text
// box's selection to the clipboard, evaluates the clipboard's text and
// replaces everything on the clipboard with the value as plain text, as
// JTCResult writes it with at most eight decimals (no more than 15
// significant digits, unless the value is whole or has more whole digits,
// when it is rounded to its units). A text that cannot be evaluated (an
// undefined or overflowing value, a number too large for a double) beeps
// and leaves the clipboard as the copy left it. Angles are read in degrees
// at every start until "Degrees/Radians" switches to radians; the command's
// picture shows the mode.
class JTEvaluation : public QObject
{
    Q_OBJECT

public:
    // Connects the two commands; the document gives the selected equation
    // and the text box.
    void connectCommands(JTEquationCollection* document, QAction* evaluate, QAction* degreesRadians);

    bool degrees() const { return degreeMode; }

    // Evaluates the clipboard's plain text and puts the value in its place.
    // False, leaving the clipboard alone, when the text cannot be evaluated.
    bool evaluateClipboard() const;

public slots:
    // Does nothing while no equation is selected.
    void editEvaluate();
    void editDegRad();

private:
    JTEquationCollection* document = nullptr;
    QAction* degreesRadians = nullptr;
    bool degreeMode = true;
};
