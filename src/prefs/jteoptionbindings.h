#pragma once

#include "options/jteoptions.h"

#include <QString>
#include <QVector>
#include <initializer_list>

class QAbstractButton;

// The controls of a page that stand for fields of the options record one to
// one: check boxes for flags (checked is the flag, in both directions) and
// groups of radio buttons for numbered options, the buttons given in the
// order of the values from the lowest value of the option's range in the
// table of settings keys.
class JTEOptionBindings
{
public:
    void addCheck(QAbstractButton* box, bool JTEOptionFields::*flag);
    void addChoice(int JTEOptionFields::*field, std::initializer_list<QAbstractButton*> buttons);
    // A flag chosen by a pair of radio buttons, the one for off first.
    void addChoice(bool JTEOptionFields::*flag, QAbstractButton* off, QAbstractButton* on);

    // Record to controls. A value that no radio button of its group stands
    // for leaves the whole group unchecked.
    void show(const JTEOptionFields& options) const;
    // Controls to record. A group with no button checked keeps its field.
    void store(JTEOptionFields& options) const;

private:
    struct Check
    {
        QAbstractButton* box;
        bool JTEOptionFields::*flag;
    };
    struct Choice
    {
        int JTEOptionFields::*field;
        int lowest;
        QVector<QAbstractButton*> buttons;
    };

    struct FlagChoice
    {
        bool JTEOptionFields::*flag;
        QAbstractButton* off;
        QAbstractButton* on;
    };

    QVector<Check> checks_;
    QVector<Choice> choices_;
    QVector<FlagChoice> flagChoices_;
};

// The number that the text holds (read as JTC reads numbers) times `scale`,
// rounded to the nearest whole number, halves away from zero. False, and
// `result` untouched, when the text does not read as a number or the
// result does not fit an int.
bool readWholeNumber(const QString& text, double scale, int& result);

// Checks or unchecks the button, also the checked button of an exclusive
// group, which Qt would otherwise keep checked.
void setCheckedFreely(QAbstractButton* button, bool checked);
