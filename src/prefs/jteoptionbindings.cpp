/*
 * Keeps lists of controls bound to fields of JTEOptionFields through member pointers. show copies
 * field values into the controls and store copies the controls back: check boxes to flags, radio
 * groups to numbered fields, and radio pairs to flags. The bindings are added once, and show and
 * store can then run any number of times.
 */
#include "prefs/jteoptionbindings.h"

#include "foundation/jtc.h"
#include "options/jteoptionkeys.h"

#include <QAbstractButton>

#include <cmath>
#include <limits>

void JTEOptionBindings::addCheck(QAbstractButton* box, bool JTEOptionFields::*flag)
{
    checks_.append({box, flag});
}

void JTEOptionBindings::addChoice(int JTEOptionFields::*field, std::initializer_list<QAbstractButton*> buttons)
{
    // The range's lowest value is read once, here. Button i stands for lowest + i.
    choices_.append({field, settingsRange(field).min, buttons});
}

void JTEOptionBindings::addChoice(bool JTEOptionFields::*flag, QAbstractButton* off, QAbstractButton* on)
{
    flagChoices_.append({flag, off, on});
}

void JTEOptionBindings::show(const JTEOptionFields& options) const
{
    for (const Check& check : checks_)
        check.box->setChecked(options.*check.flag);
    for (const Choice& choice : choices_) {
        const int value = options.*choice.field;
        for (int i = 0; i < choice.buttons.size(); ++i)
            setCheckedFreely(choice.buttons.at(i), value == choice.lowest + i);
    }
    for (const FlagChoice& choice : flagChoices_) {
        setCheckedFreely(choice.off, !(options.*choice.flag));
        setCheckedFreely(choice.on, options.*choice.flag);
    }
}

void JTEOptionBindings::store(JTEOptionFields& options) const
{
    for (const Check& check : checks_)
        options.*check.flag = check.box->isChecked();
    for (const Choice& choice : choices_) {
        for (int i = 0; i < choice.buttons.size(); ++i) {
            // Every checked button writes, so if several are checked the last one wins.
            if (choice.buttons.at(i)->isChecked())
                options.*choice.field = choice.lowest + i;
        }
    }
    for (const FlagChoice& choice : flagChoices_) {
        // on is tested first, so it wins when both buttons are checked.
        if (choice.on->isChecked())
            options.*choice.flag = true;
        else if (choice.off->isChecked())
            options.*choice.flag = false;
    }
}

void setCheckedFreely(QAbstractButton* button, bool checked)
{
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

bool readWholeNumber(const QString& text, double scale, int& result)
{
    const double number = JTC(text, true);
    if (number == JTErrorValue)
        return false;
    const double whole = std::round(number * scale);
    // Written as a negated test so that a NaN product also fails. For example, "1.5" with scale 1
    // rounds to 2, and "-1.5" rounds to -2.
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()))
        return false;
    result = static_cast<int>(whole);
    return true;
}
