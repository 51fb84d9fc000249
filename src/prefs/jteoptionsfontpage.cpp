/*
 * Fills the "Fonts" page from an options record and writes it back. The bold and italic boxes and
 * the standard-size and force switches go through the bindings; the font choice, family and size
 * are handled here. showOptions remembers the texts that the family and size boxes showed, and
 * storeOptions writes a value back only when it differs from that text. The wired clicks run
 * update, which stores and then shows again, so the remembered texts are refreshed after each
 * click.
 */
#include "prefs/jteoptionsfontpage.h"

#include "foundation/jtc.h"
#include "foundation/jtlinearmeasure.h"
#include "foundation/jtsettingclamp.h"

JTEOptionsFontPage::JTEOptionsFontPage(JTEOptions* options, QWidget* parent)
    : JTEOptionsPage(options, parent)
{
    ui.setupUi(this);
    bindings_.addCheck(ui.boldVariable, &JTEOptionFields::VariablesBold);
    bindings_.addCheck(ui.italicVariable, &JTEOptionFields::VariablesItalic);
    bindings_.addCheck(ui.boldGreek, &JTEOptionFields::GreekBold);
    bindings_.addCheck(ui.italicGreek, &JTEOptionFields::GreekItalic);
    bindings_.addCheck(ui.boldFunctions, &JTEOptionFields::FunctionsBold);
    bindings_.addCheck(ui.italicFunctions, &JTEOptionFields::FunctionsItalic);
    bindings_.addCheck(ui.boldQuoted, &JTEOptionFields::QuoteBold);
    bindings_.addCheck(ui.italicQuoted, &JTEOptionFields::QuoteItalic);
    bindings_.addCheck(ui.boldUnits, &JTEOptionFields::UnitsBold);
    bindings_.addCheck(ui.italicUnits, &JTEOptionFields::UnitsItalic);
    bindings_.addCheck(ui.useStandardFontSize, &JTEOptionFields::useStandardFontSize);
    bindings_.addCheck(ui.forceEquationsToStandard, &JTEOptionFields::forceEquationsToStandard);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(ui.useCurrent),
                                    static_cast<QAbstractButton*>(ui.useStandard),
                                    static_cast<QAbstractButton*>(ui.useStandardFontSize)})
        connect(button, &QAbstractButton::clicked, this, &JTEOptionsFontPage::update);
}

void JTEOptionsFontPage::showOptions(const JTEOptions& options)
{
    bindings_.show(options);
    ui.useCurrent->setChecked(!options.useStandardFont);
    ui.useStandard->setChecked(options.useStandardFont);
    ui.FontName->setCurrentFont(options.Font);
    shownFamily_ = ui.FontName->currentFont().family();
    shownSize_ = JTC(options.Font.pointSizeF(), -1);
    ui.FontSize->setEditText(shownSize_);
}

void JTEOptionsFontPage::storeOptions(JTEOptions& options)
{
    bindings_.store(options);
    // With neither button checked, the page counts as using the standard font.
    options.useStandardFont = !ui.useCurrent->isChecked();

    const QString family = ui.FontName->currentFont().family();
    if (family != shownFamily_)
        options.Font.setFamily(family);

    const QString size = ui.FontSize->currentText();
    if (size != shownSize_) {
        JTLinearMeasure measure;
        measure.unit = measure.defaultUnit = JTLinearMeasure::Points;
        // Points are the default unit, so a bare "12" reads as 12 points.
        measure.Set(size);
        const double points = measure.GetPointSize();
        // A size that reads as zero, negative or above MaxFontSize keeps the stored size. The next
        // show puts the stored size back in the box.
        if (points > 0 && points <= MaxFontSize)
            options.Font.setPointSizeF(points);
    }
}
