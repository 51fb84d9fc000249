/*
 * Binds the "Styles" page's radio groups and switches to the options record. The tab width is read
 * and written here as text.
 */
#include "prefs/jteoptionsstylepage.h"

#include "foundation/jtc.h"
#include "resources/jtresources.h"

JTEOptionsStylePage::JTEOptionsStylePage(JTEOptions* options, QWidget* parent)
    : JTEOptionsPage(options, parent)
{
    jtInitResources();
    ui.setupUi(this);
    // In a Qt input mask "0" is an optional digit and "9" a required one, so the field takes one
    // to three digits.
    ui.tabWidth->setInputMask(QStringLiteral("009"));
    // Each group's buttons are listed in value order, starting from the range's lowest value.
    bindings_.addChoice(&JTEOptionFields::MultiplyStyle, {ui.multiplication0, ui.multiplication1, ui.multiplication2});
    bindings_.addChoice(&JTEOptionFields::NegativeNumberStyle, {ui.negative0, ui.negative1, ui.negative2});
    bindings_.addChoice(&JTEOptionFields::PermCombStyle, {ui.combperm0, ui.combperm1, ui.combperm2});
    bindings_.addChoice(&JTEOptionFields::IntegralStyle, {ui.integral0, ui.integral1});
    bindings_.addCheck(ui.alignEqual, &JTEOptionFields::AlignEquals);
    bindings_.addCheck(ui.formatMixedNumerals, &JTEOptionFields::ShrinkNonAlgebraicFractions);
    bindings_.addCheck(ui.raiseDecimalPoint, &JTEOptionFields::RaiseDecimal);
    bindings_.addCheck(ui.wipeBackground, &JTEOptionFields::WipeBackground);
    bindings_.addCheck(ui.convertEquationNumbers, &JTEOptionFields::UseWingdings);
}

void JTEOptionsStylePage::showOptions(const JTEOptions& options)
{
    bindings_.show(options);
    ui.tabWidth->setText(JTC(options.TabWidth, -1));
}

// The tab width is stored as typed (0 to 999, as the mask lets through); the
// readers of the settings and documents clamp it. An emptied field keeps the
// width.
void JTEOptionsStylePage::storeOptions(JTEOptions& options)
{
    bindings_.store(options);
    // Scale 1 keeps the typed number as it is: "12" becomes 12. Text that does not read as a
    // number leaves TabWidth unchanged.
    readWholeNumber(ui.tabWidth->text(), 1, options.TabWidth);
}
