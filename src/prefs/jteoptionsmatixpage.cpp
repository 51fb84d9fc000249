#include "prefs/jteoptionsmatixpage.h"

#include "foundation/jtc.h"
#include "resources/jtresources.h"

namespace {
constexpr double HundredthsPerMillimetre = 100.0;
} // namespace

JTEOptionsMatixPage::JTEOptionsMatixPage(JTEOptions* options, QWidget* parent)
    : JTEOptionsPage(options, parent)
{
    jtInitResources();
    ui.setupUi(this);
    showPicture(ui.label, QStringLiteral(":/Options/matrixOptions.png"));
    bindings_.addChoice(&JTEOptionFields::MatrixAlign, {ui.left, ui.center, ui.right});
}

void JTEOptionsMatixPage::showOptions(const JTEOptions& options)
{
    ui.columnGap->setText(JTC(options.MatrixHorizontalSpacing / HundredthsPerMillimetre, -1));
    ui.rowGap->setText(JTC(options.MatrixVerticalSpacing / HundredthsPerMillimetre, -1));
    bindings_.show(options);
}

// The gaps are stored as typed, to the nearest hundredth of a millimetre;
// the readers of the settings and documents clamp them. A gap that does not
// read as a number keeps the stored one.
void JTEOptionsMatixPage::storeOptions(JTEOptions& options)
{
    readWholeNumber(ui.columnGap->text(), HundredthsPerMillimetre, options.MatrixHorizontalSpacing);
    readWholeNumber(ui.rowGap->text(), HundredthsPerMillimetre, options.MatrixVerticalSpacing);
    bindings_.store(options);
}
