/*
 * Builds the first-run interview and ties its answers to equation options. An intro page comes
 * first, then a standard-font page and six picture pages, all handed to the wizard. Most answers
 * go through one JTEOptionBindings table. The font family is handled apart in families_, because
 * one answer covers two stored families but writes back a single one. show presets every answer
 * from a record, and store copies the chosen ones back.
 */
#include "prefs/jteinterviewpages.h"

#include "options/jteoptions.h"
#include "prefs/jtewizardpageintro.h"
#include "prefs/jtewizardpagestandardfont.h"
#include "prefs/jtewizardpicturepages.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QWizard>

JTEInterviewPages::JTEInterviewPages(QWizard* wizard)
    : fontPage(new JTEWizardPageStandardFont)
{
    auto* combination = new JTEWizardPageCombination;
    auto* integral = new JTEWizardPageIntegral;
    auto* decimal = new JTEWizardPageDecimal;
    auto* multiply = new JTEWizardPageMultiply;
    auto* negative = new JTEWizardPageNegative;
    auto* vector = new JTEWizardPageVector;
    wizard->addPage(new JTEWizardPageIntro);
    for (QWizardPage* page : std::initializer_list<QWizardPage*>{fontPage, combination, integral, decimal, multiply,
                                                                  negative, vector})
        wizard->addPage(page);

    // Each group lists its answers in the order of the option's values from
    // 0; the combination pictures stand for 2, 0 and 1.
    const auto& comb = combination->choices();
    // Buttons are listed in value order, so comb[1] is checked for the lowest value, comb[2] for
    // the next and comb[0] for the one after that.
    bindings_.addChoice(&JTEOptionFields::PermCombStyle, {comb[1], comb[2], comb[0]});
    bindings_.addChoice(&JTEOptionFields::IntegralStyle, {integral->choices()[0], integral->choices()[1]});
    // A flag answered by two pictures: the first choice clears RaiseDecimal and the second sets
    // it.
    bindings_.addChoice(&JTEOptionFields::RaiseDecimal, decimal->choices()[0], decimal->choices()[1]);
    const auto& signs = multiply->choices();
    bindings_.addChoice(&JTEOptionFields::MultiplyStyle, {signs[0], signs[1], signs[2]});
    const auto& minus = negative->choices();
    bindings_.addChoice(&JTEOptionFields::NegativeNumberStyle, {minus[0], minus[1], minus[2]});
    const auto& marks = vector->choices();
    bindings_.addChoice(&JTEOptionFields::DisplayVect, {marks[0], marks[1], marks[2], marks[3]});
    bindings_.addCheck(fontPage->useStandardFont, &JTEOptionFields::useStandardFont);
    bindings_.addCheck(fontPage->useStandardSize, &JTEOptionFields::useStandardFontSize);
    // The third choice is preset by either Arial or Helvetica, but choosing it always writes
    // Helvetica.
    families_ = {
        {fontPage->cambria, QStringLiteral("Cambria"), {QStringLiteral("Cambria")}},
        {fontPage->timesNewRoman, QStringLiteral("Times New Roman"), {QStringLiteral("Times New Roman")}},
        {fontPage->arialHelvetica, QStringLiteral("Helvetica"), {QStringLiteral("Arial"), QStringLiteral("Helvetica")}},
    };
}

void JTEInterviewPages::show(const JTEOptions& options)
{
    bindings_.show(options);
    // A family that is in no shownFor list leaves all three choices unchecked. store then finds
    // none checked and keeps the record's family.
    for (const FamilyChoice& choice : qAsConst(families_))
        setCheckedFreely(choice.button, choice.shownFor.contains(options.Font.family()));
    fontPage->presetSize(options.Font.pointSizeF());
    fontPage->updateWidgets(true);
}

void JTEInterviewPages::store(JTEOptions& options) const
{
    // The bindings are written first. The family and size below are written only from the controls
    // the user set.
    bindings_.store(options);
    for (const FamilyChoice& choice : families_) {
        if (choice.button->isChecked())
            options.Font.setFamily(choice.family);
    }
    // An untouched size keeps the base font's own, which the box may not
    // be able to show (72 or 10.5 points).
    if (fontPage->sizeEdited())
        options.Font.setPointSize(fontPage->fontSize->value());
}
