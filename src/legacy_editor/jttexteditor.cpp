/*
 * Implements the mini-toolbar editor: the constructor builds the form, sizes the controls, and
 * wires every control, the box's signals and the Bold/Italic shortcuts to the slots here.
 * Formatting slots go through format, which applies a change to the QTextEdit under the
 * changingBoxItself_ guard and then announces once through needUpdate. textChanged announces other
 * edits and refills an emptied box with a blank in the standard font. updateToolbar copies the
 * current character format back into the controls under updatingToolbar_, which makes format and
 * fontFamily ignore the signals this raises. loadDefaults records the settings group that
 * setAsDefault later writes to.
 */
#include "jttexteditor.h"

#include "entry/jteentryfonts.h"
#include "entry/jtesizeboxinput.h"
#include "foundation/jtdefaultfont.h"
#include "foundation/jticonscaler.h"
#include "foundation/jtlocaleinfo.h"
#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"
#include "foundation/widgets/jtcolorbutton.h"
#include "foundation/widgets/jtfontsizecombo.h"
#include "options/jteoptions.h"
#include "prefs/jtequationpreferencestree.h"
#include "resources/jtresources.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSettings>
#include <QShortcut>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Keys under the group given to loadDefaults; setAsDefault writes the same keys, so both sides
// must change together.
const QString kFontKey = QStringLiteral("Font");
const QString kFontColorKey = QStringLiteral("FontColor");

} // namespace

JTTextEditor::JTTextEditor(QWidget* parent)
    : QWidget(parent)
{
    // Registering JTEquationMode by name lets it travel through queued signal connections, such as
    // the mode argument of needUpdate.
    qRegisterMetaType<JTEquationMode>("JTEquationMode");
    jtInitResources();
    // setupUi must run before resizeUi and before any connect, since they use the widgets it
    // creates.
    ui.setupUi(this);
    resizeUi();

    // WA_LayoutUsesWidgetRect makes layouts place these controls by their widget rectangle rather
    // than the style's layout rectangle, so the fixed sizes set in resizeUi hold.
    for (QWidget* control : {static_cast<QWidget*>(ui.FontColor), static_cast<QWidget*>(ui.Equation),
                             static_cast<QWidget*>(ui.Bold), static_cast<QWidget*>(ui.Italic),
                             static_cast<QWidget*>(ui.StrikeOut), static_cast<QWidget*>(ui.Increase),
                             static_cast<QWidget*>(ui.Decrease), static_cast<QWidget*>(ui.justifyLeft),
                             static_cast<QWidget*>(ui.justifyCentre), static_cast<QWidget*>(ui.justifyRight),
                             static_cast<QWidget*>(ui.setAsDefault), static_cast<QWidget*>(ui.degrees),
                             static_cast<QWidget*>(ui.columnVector), static_cast<QWidget*>(ui.options)})
        control->setAttribute(Qt::WA_LayoutUsesWidgetRect);

    // The size box applies a size once the user has finished giving it, so
    // that typing "20" neither applies 2 points nor sends keys to the text.
    sizeInput_ = new JTESizeBoxInput(ui.FontSize);

    // qOverload picks the bool slot for the button's clicked(bool); the no-argument overloads
    // serve the shortcuts below.
    connect(ui.Bold, &QPushButton::clicked, this, qOverload<bool>(&JTTextEditor::slotFontBold));
    connect(ui.Italic, &QPushButton::clicked, this, qOverload<bool>(&JTTextEditor::slotFontItalic));
    connect(ui.varuzodivo, &QCheckBox::clicked, this, &JTTextEditor::varuzodivo);
    // The Equation button toggles underline on the selection.
    connect(ui.Equation, &QPushButton::clicked, this, &JTTextEditor::slotFontUnderline);
    connect(ui.StrikeOut, &QPushButton::clicked, this, &JTTextEditor::slotFontStrikeOut);
    connect(ui.justifyLeft, &QPushButton::clicked, this, &JTTextEditor::slotjustifyLeft);
    connect(ui.justifyCentre, &QPushButton::clicked, this, &JTTextEditor::slotjustifyCenter);
    connect(ui.justifyRight, &QPushButton::clicked, this, &JTTextEditor::slotjustifyRight);
    connect(ui.Increase, &QPushButton::clicked, this, &JTTextEditor::increaseFont);
    connect(ui.Decrease, &QPushButton::clicked, this, &JTTextEditor::decreaseFont);
    connect(ui.FontName, &QFontComboBox::currentFontChanged, this, &JTTextEditor::fontFamily);
    connect(ui.FontColor, &JTColorButton::colorChange, this, &JTTextEditor::fontColor);
    connect(sizeInput_, &JTESizeBoxInput::chosen, this, &JTTextEditor::sizeBoxChosen);
    connect(sizeInput_, &JTESizeBoxInput::abandoned, this, &JTTextEditor::abandonSizeBox);
    // Moving the cursor or selection refreshes the controls, so they always show the format under
    // the cursor.
    connect(ui.textEdit, &QTextEdit::selectionChanged, this, &JTTextEditor::updateToolbar);
    connect(ui.textEdit, &QTextEdit::textChanged, this, &JTTextEditor::textChanged);
    // Qt calls slots in connection order, so a click on the varuzodivo box runs the varuzodivo
    // slot first and then textChanged; each of them announces.
    connect(ui.varuzodivo, &QCheckBox::clicked, this, &JTTextEditor::textChanged);

    // Window-wide shortcuts on the box. Through the no-argument overloads they only ever turn bold
    // or italic on, never off.
    boldShortcut_ = new QShortcut(QKeySequence::Bold, ui.textEdit, nullptr, nullptr, Qt::WindowShortcut);
    italicShortcut_ = new QShortcut(QKeySequence::Italic, ui.textEdit, nullptr, nullptr, Qt::WindowShortcut);
    connect(boldShortcut_, &QShortcut::activated, this, qOverload<>(&JTTextEditor::slotFontBold));
    connect(italicShortcut_, &QShortcut::activated, this, qOverload<>(&JTTextEditor::slotFontItalic));

    createEquationToolbars();
    // The cell separator is the locale's list separator, read once here.
    cellSeparator_ = JTLocaleInfo().listSeparator;
    connect(ui.setAsDefault, &QPushButton::clicked, this, &JTTextEditor::setAsDefault);
}

JTTextEditor::~JTTextEditor() = default;

void JTTextEditor::resizeUi()
{
    // Width 0 leaves the box's width free; only its height has a floor.
    ui.textEdit->setMinimumSize(iconScaler(0, 95));
    for (QPushButton* button : {ui.Bold, ui.Italic, ui.StrikeOut, ui.Increase, ui.Decrease, ui.justifyLeft,
                                ui.justifyCentre, ui.justifyRight, ui.Equation}) {
        button->setMinimumSize(iconScaler(20, 20));
        button->setMaximumSize(iconScaler(20, 20));
    }
    ui.FontSize->setMinimumSize(iconScaler(85, 0));
    // 16777215 is Qt's largest widget size, so the size box has a fixed width but an unbounded
    // height.
    ui.FontSize->setMaximumSize(iconScaler(85, 16777215));
    ui.FontColor->setMinimumSize(iconScaler(35, 23));
    ui.FontColor->setMaximumSize(iconScaler(35, 23));
    ui.varuzodivo->setIconSize(iconScaler(16, 16));
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(ui.degrees), static_cast<QAbstractButton*>(ui.symbols),
          static_cast<QAbstractButton*>(ui.greekLetters), static_cast<QAbstractButton*>(ui.UCGreekLetters),
          static_cast<QAbstractButton*>(ui.equationTools), static_cast<QAbstractButton*>(ui.wizards),
          static_cast<QAbstractButton*>(ui.equationNumbers), static_cast<QAbstractButton*>(ui.grids),
          static_cast<QAbstractButton*>(ui.columnVector), static_cast<QAbstractButton*>(ui.options)}) {
        button->setMinimumSize(iconScaler(30, 26));
        button->setMaximumSize(iconScaler(30, 26));
        button->setIconSize(iconScaler(24, 24));
    }
}

JTEquationMode JTTextEditor::currentMode() const
{
    return ui.varuzodivo->isChecked() ? EM_VARUZODIVO : EM_EQUATION;
}

void JTTextEditor::announce()
{
    // Every announcement sends forceUpdate as true.
    emit needUpdate(ui.textEdit->toHtml(), ui.textEdit->toPlainText(), currentMode(), true);
}

void JTTextEditor::textChanged()
{
    // Blanking the emptied box changes it again; those changes belong to
    // this one and are announced with it.
    if (changingBoxItself_)
        return;
    // An emptied box never stays empty. For example, deleting the last character leaves one blank
    // in the standard font, so the next typing takes that font.
    if (ui.textEdit->toPlainText().isEmpty()) {
        const QScopedValueRollback<bool> guard(changingBoxItself_, true);
        setToBlank();
    }
    announce();
}

void JTTextEditor::setToBlank()
{
    QTextEdit* box = ui.textEdit;
    // The blank is then selected so the font and colour calls below apply to it. Clearing the
    // selection afterwards leaves the cursor after it.
    box->setPlainText(QStringLiteral(" "));
    box->selectAll();
    box->setFontFamily(standardFont_.family());
    box->setFontPointSize(standardFont_.pointSizeF());
    // Any style other than normal, italic or oblique, counts as italic.
    box->setFontItalic(standardFont_.style() != QFont::StyleNormal);
    box->setFontWeight(standardFont_.weight());
    box->setTextColor(standardColor_);
    QTextCursor cursor = box->textCursor();
    cursor.clearSelection();
    box->setTextCursor(cursor);
}

void JTTextEditor::varuzodivo(bool on)
{
    // In varuzodivo mode the Equation button is disabled; updateToolbar keeps the same rule.
    ui.Equation->setEnabled(!on);
    emit fontVaruzodivo(on);
    announce();
}

void JTTextEditor::detectColumnVectors(bool on)
{
    // Without an attached options record this does nothing, not even announce; editOptions behaves
    // the same way.
    if (!options)
        return;
    options->DetectColumnVectors = on;
    // Keeps the button in step when this is called from code rather than by the button itself.
    ui.columnVector->setChecked(on);
    announce();
}

void JTTextEditor::editOptions()
{
    if (!options)
        return;
    JTEquationPreferencesTree::editOptions(*options);
    // The options dialog may have changed DetectColumnVectors, which updateToolbar copies into its
    // button.
    updateToolbar();
    announce();
}

void JTTextEditor::focusTextEdit()
{
    ui.textEdit->setFocus(Qt::OtherFocusReason);
    updateToolbar();
}

void JTTextEditor::loadDefaults(QString group)
{
    QSettings settings = JTSettingsPlaces::programSettings();
    settings.beginGroup(group);
    // A stored font with an unusable size keeps its family and style but takes the default font's
    // size.
    standardFont_ = settings.value(kFontKey, JTDefaultFont()).value<QFont>();
    if (!jteIsUsableFontSize(standardFont_.pointSizeF()))
        standardFont_.setPointSizeF(JTDefaultFont().pointSizeF());
    standardColor_ = settings.value(kFontColorKey, QColor(QStringLiteral("black"))).value<QColor>();
    settings.endGroup();
    // Remembered so that setAsDefault writes back to the same group.
    settingsGroup_ = group;
}

void JTTextEditor::setAsDefault()
{
    QFont font = ui.FontName->currentFont();
    // The family the font box was asked to show wins over its current font, whose family may be a
    // substitute.
    if (!fontBoxFamily_.isEmpty())
        font.setFamily(fontBoxFamily_);
    double points = 0;
    // An unreadable size keeps the standard font's size, so that no broken
    // font is stored.
    font.setPointSizeF(sizeInput_->read(&points) ? points : standardFont_.pointSizeF());
    // Weight comes only from the Bold button: Bold or Normal, nothing in between.
    font.setWeight(ui.Bold->isChecked() ? QFont::Bold : QFont::Normal);
    font.setStyle(ui.Italic->isChecked() ? QFont::StyleItalic : QFont::StyleNormal);
    standardFont_ = font;
    standardColor_ = ui.FontColor->color();

    QSettings settings = JTSettingsPlaces::programSettings();
    settings.beginGroup(settingsGroup_);
    settings.setValue(kFontKey, standardFont_);
    settings.setValue(kFontColorKey, standardColor_);
    settings.endGroup();
    JTSettingsFormat::save(settings);
    // An audible confirmation that the default was stored.
    QApplication::beep();
}

// Formatting.

void JTTextEditor::format(const std::function<void(QTextEdit*)>& change)
{
    // While updateToolbar fills the controls, their signals fire; returning here keeps those from
    // writing back into the box.
    if (updatingToolbar_)
        return;
    {
        // The formatting slot announces the change once itself.
        const QScopedValueRollback<bool> guard(changingBoxItself_, true);
        // Runs with changingBoxItself_ set, so any textChanged the change raises returns early
        // instead of announcing separately.
        change(ui.textEdit);
    }
    ui.textEdit->viewport()->update();
    ui.textEdit->setFocus(Qt::OtherFocusReason);
    announce();
}

void JTTextEditor::slotFontBold(bool on)
{
    format([on](QTextEdit* box) { box->setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

// The shortcut form only turns bold on; it never clears it.
void JTTextEditor::slotFontBold()
{
    slotFontBold(true);
}

void JTTextEditor::slotFontItalic(bool on)
{
    format([on](QTextEdit* box) { box->setFontItalic(on); });
}

void JTTextEditor::slotFontItalic()
{
    slotFontItalic(true);
}

void JTTextEditor::slotFontUnderline(bool on)
{
    format([on](QTextEdit* box) { box->setFontUnderline(on); });
}

void JTTextEditor::slotFontStrikeOut(bool on)
{
    format([on](QTextEdit* box) {
        // Merging a format that sets only strike-out changes that one property and leaves the rest
        // of the selection's format as it was.
        QTextCharFormat strikeOut;
        strikeOut.setFontStrikeOut(on);
        box->mergeCurrentCharFormat(strikeOut);
    });
}

void JTTextEditor::slotjustifyLeft()
{
    format([](QTextEdit* box) { box->setAlignment(Qt::AlignLeft); });
}

void JTTextEditor::slotjustifyCenter()
{
    format([](QTextEdit* box) { box->setAlignment(Qt::AlignHCenter); });
}

void JTTextEditor::slotjustifyRight()
{
    format([](QTextEdit* box) { box->setAlignment(Qt::AlignRight); });
}

void JTTextEditor::fontFamily()
{
    // Checked here as well as in format, so that fontBoxFamily_ keeps the family updateToolbar
    // just set.
    if (updatingToolbar_)
        return;
    fontBoxFamily_ = ui.FontName->currentFont().family();
    // The lambda captures this and reads fontBoxFamily_ when format runs it.
    format([this](QTextEdit* box) { box->setFontFamily(fontBoxFamily_); });
}

void JTTextEditor::fontColor()
{
    format([this](QTextEdit* box) { box->setTextColor(ui.FontColor->color()); });
}

void JTTextEditor::fontSize()
{
    double points = 0;
    // An unreadable size is silently ignored here.
    if (sizeInput_->read(&points))
        format([points](QTextEdit* box) { box->setFontPointSize(points); });
}

void JTTextEditor::sizeBoxChosen(bool inBox)
{
    double points = 0;
    // updateToolbar puts the box's current size back in place of the unreadable entry.
    if (!sizeInput_->read(&points)) {
        updateToolbar(); // the box shows the size in use again
        return;
    }
    if (inBox) {
        fontSize();
        return;
    }
    // The user has moved the focus elsewhere; it stays there.
    {
        const QScopedValueRollback<bool> guard(changingBoxItself_, true);
        // Applied directly rather than through format, so the focus is not pulled back into the
        // box; the guard still stops a separate announcement.
        ui.textEdit->setFontPointSize(points);
    }
    ui.textEdit->viewport()->update();
    announce();
}

void JTTextEditor::abandonSizeBox()
{
    updateToolbar();
    ui.textEdit->setFocus(Qt::OtherFocusReason);
}

void JTTextEditor::stepFontSize(double (*step)(double))
{
    // If stepping leaves the box's text unchanged, no size is applied, but the change is still
    // announced below.
    const QString before = ui.FontSize->currentText();
    sizeInput_->show(sizeInput_->stepped(step));
    if (ui.FontSize->currentText() != before)
        fontSize();
    announce();
}

void JTTextEditor::increaseFont()
{
    stepFontSize(jteIncreasedFontSize);
}

void JTTextEditor::decreaseFont()
{
    stepFontSize(jteDecreasedFontSize);
}

void JTTextEditor::updateToolbar()
{
    // The guard covers the whole refresh and is reset on return, even if a setter emits signals
    // that reach format.
    const QScopedValueRollback<bool> guard(updatingToolbar_, true);
    const QFont current = ui.textEdit->currentFont();
    fontBoxFamily_ = current.family();
    ui.FontName->setCurrentFont(current);
    // pointSize gives whole points, so a fractional size shows rounded to a whole number.
    sizeInput_->show(current.pointSize());
    ui.Bold->setChecked(current.weight() > 57);
    ui.Italic->setChecked(current.style() != QFont::StyleNormal);
    ui.Equation->setChecked(current.underline());
    ui.StrikeOut->setChecked(current.strikeOut());
    ui.FontColor->setColor(ui.textEdit->textColor());
    ui.Equation->setEnabled(!ui.varuzodivo->isChecked());
    // The column-vector button follows the record only while one is attached; otherwise it keeps
    // its last state.
    if (options)
        ui.columnVector->setChecked(options->DetectColumnVectors);
}
