/*
 * Fills the "Vectors" page from the options record and writes it back through the bindings. It
 * shows pictures beside the choices, and binds check boxes for automatic recognition, column
 * vectors and each letter, plus radio groups for double capitals, vector marks, lower case and
 * arrow heads. After each show, enableFrom sets which controls are enabled from the stored values.
 * A click on automatic recognition stores and shows at once, so the enabling follows it.
 */
#include "prefs/jteoptionsvectorpage.h"

#include "resources/jtresources.h"

#include <QLabel>

#include <utility>

namespace {
// The value of LowerCase under which the letter boxes choose the vectors.
constexpr int SelectLetters = 2;
} // namespace

JTEOptionsVectorPage::JTEOptionsVectorPage(JTEOptions* options, QWidget* parent)
    : JTEOptionsPage(options, parent)
{
    jtInitResources();
    ui.setupUi(this);
    // Beside each choice, what it draws.
    const std::pair<QLabel*, const char*> pictures[] = {
        { ui.label, "DCNone" },   { ui.label_2, "DCVector" },    { ui.label_3, "DCLineSegment" },
        { ui.label_4, "DCLine" }, { ui.label_5, "LCBold" },      { ui.label_6, "LCLineBelow" },
        { ui.label_7, "LCTildeBelow" }, { ui.label_8, "LCArrow" },
    };
    for (const auto& [label, name] : pictures)
        showPicture(label, QStringLiteral(":/Options/") + QLatin1String(name) + QStringLiteral(".png"));
    bindings_.addCheck(ui.autorecognition, &JTEOptionFields::UseAutomaticVectors);
    bindings_.addCheck(ui.detectColumnVectors, &JTEOptionFields::DetectColumnVectors);
    letterBoxes_ = {ui.a, ui.b, ui.c, ui.d, ui.e, ui.f, ui.g, ui.h, ui.i, ui.j, ui.k, ui.l, ui.m,
                    ui.n, ui.o, ui.p, ui.q, ui.r, ui.s, ui.t, ui.u, ui.v, ui.w, ui.x, ui.y, ui.z};
    // Box i is bound to LetterFlags[i], so the box order a to z must match that table's order.
    for (int i = 0; i < letterBoxes_.size(); ++i)
        bindings_.addCheck(letterBoxes_.at(i), LetterFlags[i]);
    bindings_.addChoice(&JTEOptionFields::DoubleCaps, {ui.DCIgnore, ui.DCVectors, ui.DCLineSegments, ui.DCLines});
    bindings_.addChoice(&JTEOptionFields::DisplayVect, {ui.LCBold, ui.LCLineBelow, ui.LCTildeBelow, ui.LCArrow});
    // The third button stands for the range's lowest value plus 2, while enableFrom compares
    // LowerCase with SelectLetters.
    bindings_.addChoice(&JTEOptionFields::LowerCase, {ui.LCIgnore, ui.LCBestGuess, ui.LCSelectLetters});
    bindings_.addChoice(&JTEOptionFields::ArrowHeadStyle, {ui.arrowTriangle, ui.arrowLines});
    connect(ui.autorecognition, &QAbstractButton::clicked, this, &JTEOptionsVectorPage::update);
}

void JTEOptionsVectorPage::showOptions(const JTEOptions& options)
{
    bindings_.show(options);
    enableFrom(options);
}

void JTEOptionsVectorPage::storeOptions(JTEOptions& options)
{
    bindings_.store(options);
}

// From the record, not from the controls: choosing "Select Letters" enables
// the letters once the page has been stored and shown again.
void JTEOptionsVectorPage::enableFrom(const JTEOptions& options)
{
    const bool automatic = options.UseAutomaticVectors;
    const bool selectLetters = automatic && options.LowerCase == SelectLetters;
    // Letters are enabled only when automatic recognition is on and LowerCase equals
    // SelectLetters. With recognition off, the radio buttons below are disabled too. The
    // arrow-head and column-vector controls are not touched here.
    for (QAbstractButton* box : qAsConst(letterBoxes_))
        box->setEnabled(selectLetters);
    for (QRadioButton* button : {ui.LCIgnore, ui.LCBestGuess, ui.LCSelectLetters, ui.LCBold, ui.LCLineBelow,
                                 ui.LCTildeBelow, ui.LCArrow, ui.DCIgnore, ui.DCVectors, ui.DCLineSegments,
                                 ui.DCLines})
        button->setEnabled(automatic);
}
