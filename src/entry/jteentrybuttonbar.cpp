/*
 * Formatting toolbar for an attached rich text editor: its buttons, boxes and shortcuts change the
 * editor's text, and each change is sent through needUpdate with the editor's HTML, plain text and
 * mode. setTextEditor must come before makeConnections, which wires editor signals and shortcuts
 * only when an editor is set; loadDefaults reads the view zoom and fonts from the settings. Sizes
 * in the editor and in transientFont_ are zoomed by viewZoom_, while the size box and the stored
 * "LastFont" hold unzoomed points. The flags refreshing_ and reformattingEmptyBox_ keep the
 * toolbar's own updates from formatting or announcing again.
 */
#include "jteentrybuttonbar.h"

#include "entry/jteentryfonts.h"
#include "entry/jtesizeboxinput.h"
#include "foundation/jtdefaultfont.h"
#include "foundation/jticonscaler.h"
#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"
#include "options/jteoptions.h"
#include "prefs/jtequationpreferencestree.h"
#include "resources/jtresources.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSettings>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

const QString kCambria = QStringLiteral("Cambria");

// The font box offers "Cambria Math" beside "Cambria"; text takes "Cambria".
QString textFamily(const QString& family)
{
    return family == QLatin1String("Cambria Math") ? kCambria : family;
}

// The font's point size times the zoom, rounded; an unusable stored size
// falls back to the size of the default font first.
void zoomFontSize(QFont& font, double zoom, double fallbackPoints)
{
    // Worked example: a stored 12 pt at zoom 1.25 gives 15. An unusable size with fallback 11 at
    // zoom 1.5 gives 16.5, which rounds to 17. The floor of 1 keeps a zoom of 0.04 on 10 pt from
    // giving 0.
    const double points = jteIsUsableFontSize(font.pointSizeF()) ? font.pointSizeF() : fallbackPoints;
    font.setPointSize(qMax(1, qRound(points * zoom)));
}

// The format of text typed in the font: its family and size.
QTextCharFormat typingFormat(const QFont& font)
{
    QTextCharFormat format = jteFamilyFormat(font.family());
    // The fractional size is copied, so the format matches the font's own size exactly.
    format.setFontPointSize(font.pointSizeF());
    return format;
}

} // namespace

JTEEntryButtonBar::JTEEntryButtonBar(QWidget* parent)
    : QWidget(parent)
{
    // Registered by name so that needUpdate, which carries the mode, can also go through queued
    // connections.
    qRegisterMetaType<JTEquationMode>("JTEquationMode");
    jtInitResources();
    ui.setupUi(this);

    const QList<QWidget*> buttons = {
        ui.FontColor,    ui.Equation,     ui.Bold,           ui.Italic,        ui.StrikeOut,
        ui.Increase,     ui.Decrease,     ui.justifyLeft,    ui.justifyCentre, ui.justifyRight,
        ui.alignEquals,  ui.resetToStandard, ui.degrees,     ui.symbols,       ui.greekLetters,
        ui.UCGreekLetters, ui.equationTools, ui.wizards,     ui.equationNumbers, ui.grids,
        ui.columnVector, ui.options};
    // The layout then places each button by its widget rectangle rather than the style's layout
    // rectangle.
    for (QWidget* button : buttons)
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    // This covers only the buttons setupUi has just made; any button added later keeps its own
    // focus policy.
    keepFocusOffButtons();
    // The font size box is read, shown and stepped through this helper, in points before zoom.
    sizeInput_ = new JTESizeBoxInput(ui.FontSize);

    const QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizePolicy(policy);
    const int height = iconScaler(35).height();
    setMinimumHeight(height);
    setMaximumHeight(height);
    setSizePolicy(policy);
    setMaximumHeight(29);
    resizeUi();
}

JTEEntryButtonBar::~JTEEntryButtonBar() = default;

void JTEEntryButtonBar::resizeUi()
{
    // Base size 22 by 26, scaled; it serves as the height of the boxes and as the icon and minimum
    // size of the formatting buttons.
    const QSize formatting = iconScaler(22, 26);
    for (QWidget* control : {static_cast<QWidget*>(ui.FontName), static_cast<QWidget*>(ui.FontSize),
                             static_cast<QWidget*>(ui.varuzodivo), static_cast<QWidget*>(ui.resetToStandard)})
        control->setMinimumHeight(formatting.height());

    ui.FontColor->setIconSize(iconScaler(35, 26));
    ui.FontColor->setMinimumSize(iconScaler(35, 26));

    for (QPushButton* button : {ui.Equation, ui.Bold, ui.Italic, ui.StrikeOut, ui.Increase, ui.Decrease,
                                ui.justifyLeft, ui.justifyCentre, ui.justifyRight, ui.alignEquals}) {
        button->setIconSize(formatting);
        button->setMinimumSize(formatting);
    }
    // These three buttons get wider icons (30 by 26) but keep the formatting minimum size.
    for (QPushButton* button : {ui.degrees, ui.columnVector, ui.options}) {
        button->setIconSize(iconScaler(30, 26));
        button->setMinimumSize(formatting);
    }
}

void JTEEntryButtonBar::keepFocusOffButtons()
{
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        button->setFocusPolicy(Qt::NoFocus);
}

void JTEEntryButtonBar::setTextEditor(JTEEntryTextEdit* textEdit)
{
    textEdit_ = textEdit;
    // A click on the toolbar outside its font and size boxes leaves the
    // keyboard in the text box, not in the window behind the toolbar.
    setFocusProxy(textEdit);
    // Without an editor, a click on the bar takes no focus at all.
    setFocusPolicy(textEdit ? Qt::ClickFocus : Qt::NoFocus);
}

void JTEEntryButtonBar::makeConnections()
{
    // Buttons pass their checked state; the shortcuts further down use the overloads without an
    // argument, which always switch bold or italic on and never off.
    connect(ui.Bold, &QPushButton::clicked, this, qOverload<bool>(&JTEEntryButtonBar::slotFontBold));
    connect(ui.Italic, &QPushButton::clicked, this, qOverload<bool>(&JTEEntryButtonBar::slotFontItalic));
    connect(ui.varuzodivo, &QCheckBox::clicked, this, &JTEEntryButtonBar::varuzodivo);
    connect(ui.Equation, &QPushButton::clicked, this, &JTEEntryButtonBar::slotFontUnderline);
    connect(ui.StrikeOut, &QPushButton::clicked, this, &JTEEntryButtonBar::slotFontStrikeOut);
    connect(ui.justifyLeft, &QPushButton::clicked, this, &JTEEntryButtonBar::slotjustifyLeft);
    connect(ui.justifyCentre, &QPushButton::clicked, this, &JTEEntryButtonBar::slotjustifyCenter);
    connect(ui.justifyRight, &QPushButton::clicked, this, &JTEEntryButtonBar::slotjustifyRight);
    connect(ui.alignEquals, &QPushButton::clicked, this, &JTEEntryButtonBar::slotalignEquals);
    connect(ui.Increase, &QPushButton::clicked, this, &JTEEntryButtonBar::increaseFont);
    connect(ui.Decrease, &QPushButton::clicked, this, &JTEEntryButtonBar::decreaseFont);
    connect(ui.FontName, &QFontComboBox::currentFontChanged, this, &JTEEntryButtonBar::fontFamily);
    connect(ui.FontColor, &JTColorButton::colorChange, this, &JTEEntryButtonBar::fontColor);
    connect(sizeInput_, &JTESizeBoxInput::chosen, this, &JTEEntryButtonBar::sizeBoxChosen);
    connect(sizeInput_, &JTESizeBoxInput::abandoned, this, &JTEEntryButtonBar::abandonBox);
    // Lets eventFilter catch Escape in the font box.
    ui.FontName->installEventFilter(this);
    if (textEdit_) {
        connect(textEdit_, &QTextEdit::cursorPositionChanged, this, &JTEEntryButtonBar::updateToolbar);
        connect(textEdit_, &QTextEdit::selectionChanged, this, &JTEEntryButtonBar::updateToolbar);
        connect(textEdit_, &QTextEdit::textChanged, this, &JTEEntryButtonBar::textChanged);
        // Window shortcuts on the editor work while the editor's window is active, not only while
        // the editor has focus.
        boldShortcut_ = new QShortcut(QKeySequence::Bold, textEdit_, nullptr, nullptr, Qt::WindowShortcut);
        italicShortcut_ = new QShortcut(QKeySequence::Italic, textEdit_, nullptr, nullptr, Qt::WindowShortcut);
        connect(boldShortcut_, &QShortcut::activated, this, qOverload<>(&JTEEntryButtonBar::slotFontBold));
        connect(italicShortcut_, &QShortcut::activated, this, qOverload<>(&JTEEntryButtonBar::slotFontItalic));
    }
    if (clearButton)
        connect(clearButton, &QPushButton::clicked, this, &JTEEntryButtonBar::clearTextEdit);
    // Connected after the slot varuzodivo, so a click runs that slot first and textChanged second.
    connect(ui.varuzodivo, &QCheckBox::clicked, this, &JTEEntryButtonBar::textChanged);
    if (textEdit_) {
        // The owner sets the switch for each equation shown.
        textEdit_->setProseDetection(ui.varuzodivo->isChecked());
        // toggled also fires when the box is checked from code, so the editor follows every change
        // of the switch.
        connect(ui.varuzodivo, &QCheckBox::toggled, textEdit_, &JTEEntryTextEdit::setProseDetection);
    }

    createEquationToolbars();
    cellSeparator_ = QLatin1Char('&');
    connect(ui.resetToStandard, &QPushButton::clicked, this, &JTEEntryButtonBar::resetToStandard);
}

void JTEEntryButtonBar::announce(bool forceUpdate)
{
    // Without an editor nothing is sent.
    if (!textEdit_)
        return;
    emit needUpdate(textEdit_->toHtml(), textEdit_->toPlainText(), currentMode(), forceUpdate);
}

JTEquationMode JTEEntryButtonBar::currentMode() const
{
    return ui.varuzodivo->isChecked() ? EM_VARUZODIVO : EM_EQUATION;
}

QString JTEEntryButtonBar::currentLine() const
{
    return textEdit_ ? textEdit_->textCursor().block().text() : QString();
}

QString JTEEntryButtonBar::currentFont() const
{
    // The box may show "Cambria Math"; the text and the caller get "Cambria".
    return textFamily(fontBoxFamily_.isEmpty() ? ui.FontName->currentFont().family() : fontBoxFamily_);
}

QFont JTEEntryButtonBar::currentTextEditorFont() const
{
    // An empty box reports the transient font, the one loadTextEditorWithTransientFont puts into
    // it, instead of the editor's current font.
    if (!textEdit_ || textEdit_->document()->isEmpty())
        return transientFont_;
    return textEdit_->currentFont();
}

void JTEEntryButtonBar::textChanged()
{
    // Formatting the emptied box changes the box again; that is part of this
    // change and is not announced on its own.
    if (reformattingEmptyBox_ || !textEdit_)
        return;
    if (textEdit_->document()->isEmpty()) {
        // The rollback sets the flag back to false when the block ends, so the next real change is
        // announced again.
        const QScopedValueRollback<bool> guard(reformattingEmptyBox_, true);
        textEdit_->selectAll();
        // Underline is the Equation button's marking, so an emptied box starts without it.
        textEdit_->setFontUnderline(false);
        loadTextEditorWithTransientFont();
    }
    announce(true);
}

bool JTEEntryButtonBar::mayFormat() const
{
    // refreshing_ is true while updateToolbar sets the controls; setCurrentFont on the font box
    // then emits currentFontChanged, and this check keeps that from reformatting the text.
    return !refreshing_ && textEdit_;
}

void JTEEntryButtonBar::showFormatting()
{
    // Repaints, then gives the keys back to the editor.
    textEdit_->viewport()->update();
    textEdit_->setFocus(Qt::OtherFocusReason);
}

void JTEEntryButtonBar::slotFontBold(bool on)
{
    if (!mayFormat())
        return;
    textEdit_->setFontWeight(on ? QFont::Bold : QFont::Normal);
    showFormatting();
    announce(true);
}

void JTEEntryButtonBar::slotFontBold()
{
    slotFontBold(true);
}

void JTEEntryButtonBar::slotFontItalic(bool on)
{
    if (!mayFormat())
        return;
    textEdit_->setFontItalic(on);
    showFormatting();
    announce(true);
}

void JTEEntryButtonBar::slotFontItalic()
{
    slotFontItalic(true);
}

void JTEEntryButtonBar::slotFontUnderline(bool on)
{
    if (!mayFormat())
        return;
    textEdit_->setFontUnderline(on);
    showFormatting();
    announce(true);
}

void JTEEntryButtonBar::slotFontStrikeOut(bool on)
{
    if (!mayFormat())
        return;
    // Merging a format that holds only strike-out leaves the selection's other attributes as they
    // are.
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    textEdit_->mergeCurrentCharFormat(format);
    showFormatting();
    announce(true);
}

void JTEEntryButtonBar::slotjustifyLeft()
{
    if (!mayFormat())
        return;
    textEdit_->setAlignment(Qt::AlignLeft);
    showFormatting();
    announce(true);
}

void JTEEntryButtonBar::slotjustifyCenter()
{
    if (!mayFormat())
        return;
    textEdit_->setAlignment(Qt::AlignHCenter);
    showFormatting();
    announce(true);
}

void JTEEntryButtonBar::slotjustifyRight()
{
    if (!mayFormat())
        return;
    textEdit_->setAlignment(Qt::AlignRight);
    showFormatting();
    announce(true);
}

void JTEEntryButtonBar::fontColor()
{
    if (!mayFormat())
        return;
    textEdit_->setTextColor(ui.FontColor->color());
    showFormatting();
    announce(true);
}

void JTEEntryButtonBar::fontFamily()
{
    if (!mayFormat())
        return;
    // Keeps the family as the box names it; the text gets it through textFamily.
    fontBoxFamily_ = ui.FontName->currentFont().family();
    applyFontFamily(textFamily(fontBoxFamily_));
}

void JTEEntryButtonBar::applyFontFamily(const QString& family)
{
    // Order: editor, transient font, settings, then the announcement, so the saved and announced
    // state match the text.
    jteSetFontFamily(textEdit_, family);
    showFormatting();
    transientFont_.setFamily(family);
    saveTransientFontToSettings();
    announce(true);
}

void JTEEntryButtonBar::fontSize()
{
    applyFontSize(true);
}

// inBox decides whether the keyboard goes back to the editor; a size that does not read makes
// updateToolbar show the size in use again.
void JTEEntryButtonBar::sizeBoxChosen(bool inBox)
{
    double points = 0;
    if (sizeInput_->read(&points))
        applyFontSize(inBox);
    else
        updateToolbar(); // the box shows the size in use again
}

void JTEEntryButtonBar::applyFontSize(bool focusTextBox)
{
    double points = 0;
    if (!sizeInput_->read(&points) || !mayFormat())
        return;
    // Worked example: 12 typed at zoom 1.5 puts 18 into the editor and transient font; the
    // settings store 18 / 1.5 = 12, and updateToolbar shows 12 again.
    const int zoomed = qMax(1, qRound(points * viewZoom_));
    textEdit_->setFontPointSize(zoomed);
    transientFont_.setPointSize(zoomed);
    saveTransientFontToSettings();
    if (focusTextBox)
        showFormatting();
    else
        textEdit_->viewport()->update();
    announce(true);
}

void JTEEntryButtonBar::abandonBox()
{
    updateToolbar();
    // Showing the font already shown leaves the typed name in the box.
    QFontComboBox* fontBox = ui.FontName;
    fontBox->setEditText(fontBox->itemText(fontBox->currentIndex()));
    if (textEdit_)
        textEdit_->setFocus(Qt::OtherFocusReason);
}

bool JTEEntryButtonBar::eventFilter(QObject* watched, QEvent* event)
{
    // Only Escape in the font box is consumed; every other event goes on to the base filter.
    if (watched == ui.FontName && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        abandonBox();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void JTEEntryButtonBar::stepFontSize(double (*step)(double))
{
    // fontSize then reads the value just shown in the box.
    sizeInput_->show(sizeInput_->stepped(step));
    fontSize();
    announce(true);
}

void JTEEntryButtonBar::increaseFont()
{
    stepFontSize(jteIncreasedFontSize);
}

void JTEEntryButtonBar::decreaseFont()
{
    stepFontSize(jteDecreasedFontSize);
}

void JTEEntryButtonBar::slotalignEquals(bool on)
{
    if (!options_)
        return;
    options_->AlignEquals = on;
    // Keeps the button in step when this is called from somewhere other than the button.
    ui.alignEquals->setChecked(on);
    announce(true);
}

void JTEEntryButtonBar::editOptions()
{
    if (!options_)
        return;
    JTEquationPreferencesTree::editOptions(*options_);
    // The keys go back to the text box, also where the button was pressed
    // from the keyboard, as after a formatting button.
    focusTextEdit();
    announce(true);
}

void JTEEntryButtonBar::detectColumnVectors(bool on)
{
    if (!options_)
        return;
    options_->DetectColumnVectors = on;
    ui.columnVector->setChecked(on);
    announce(true);
}

void JTEEntryButtonBar::updateToolbar()
{
    if (!textEdit_)
        return;
    // The rollback sets refreshing_ back to false on every way out of this method.
    const QScopedValueRollback<bool> guard(refreshing_, true);
    const QFont typing = currentTextEditorFont();
    fontBoxFamily_ = typing.family();
    ui.FontName->setCurrentFont(typing);
    // Shown unzoomed: an 18 pt font at zoom 1.5 shows as 12.
    sizeInput_->show(qRound(typing.pointSize() / viewZoom_));

    const QFont current = textEdit_->currentFont();
    // On Qt's 0 to 99 scale, Medium (57) and lighter show as not bold; DemiBold (63) and heavier
    // show as bold.
    ui.Bold->setChecked(current.weight() > 57);
    ui.Italic->setChecked(current.style() != QFont::StyleNormal);
    ui.Equation->setChecked(current.underline());
    ui.StrikeOut->setChecked(current.strikeOut());
    ui.FontColor->setColor(textEdit_->textColor());
    // The Equation button works only while varuzodivo is off.
    ui.Equation->setEnabled(!ui.varuzodivo->isChecked());
    if (options_) {
        ui.alignEquals->setChecked(options_->AlignEquals);
        ui.columnVector->setChecked(options_->DetectColumnVectors);
        ui.resetToStandard->setVisible(options_->useStandardFont);
    }
}

void JTEEntryButtonBar::saveTransientFontToSettings()
{
    QFont chosen = transientFont_;
    // The size is stored unzoomed, so loadDefaults can zoom it again with the zoom in use then.
    chosen.setPointSizeF(transientFont_.pointSizeF() / viewZoom_);
    QSettings settings = JTSettingsPlaces::programSettings();
    settings.beginGroup(QStringLiteral("Transient"));
    settings.setValue(QStringLiteral("LastFont"), chosen);
    JTSettingsFormat::save(settings);
    settings.endGroup();
}

void JTEEntryButtonBar::prepareTextEditor(QTextEdit* textEdit, const QFont& font) const
{
    const QString sheet = jteFontStyleSheet(font);
    // The font goes to the widget's style sheet, the typing format, the widget itself and the
    // document's default font and style sheet.
    textEdit->setStyleSheet(sheet);
    textEdit->mergeCurrentCharFormat(typingFormat(font));
    textEdit->setFont(font);
    textEdit->document()->setDefaultFont(font);
    textEdit->document()->setDefaultStyleSheet(sheet);
}

void JTEEntryButtonBar::loadTextEditorWithTransientFont()
{
    if (textEdit_)
        prepareTextEditor(textEdit_, transientFont_);
}

void JTEEntryButtonBar::loadDefaults(const QString& group)
{
    QSettings settings = JTSettingsPlaces::programSettings();
    // The zoom is read first because both fonts below are zoomed with it.
    viewZoom_ = jteReadViewZoom(settings);
    if (textEdit_)
        textEdit_->setViewZoom(viewZoom_);
    QFont defaultFont = JTDefaultFont();
    defaultFont.setFamily(kCambria);
    const double defaultPoints = defaultFont.pointSizeF();

    settings.beginGroup(group);
    // A missing "Font" entry gives the default font: Cambria at the default size.
    standardFont_ = settings.value(QStringLiteral("Font"), defaultFont).value<QFont>();
    settings.endGroup();
    zoomFontSize(standardFont_, viewZoom_, defaultPoints);

    settings.beginGroup(QStringLiteral("Transient"));
    transientFont_ = settings.value(QStringLiteral("LastFont"), defaultFont).value<QFont>();
    settings.endGroup();
    zoomFontSize(transientFont_, viewZoom_, defaultPoints);

    // With the standard font option, the standard font replaces the last font used.
    if (options_ && options_->useStandardFont)
        transientFont_ = standardFont_;
    loadTextEditorWithTransientFont();
}

void JTEEntryButtonBar::resetToStandard()
{
    if (!options_ || !textEdit_)
        return;
    if (options_->useStandardFont) {
        // Only with the standard font option is the whole text selected; otherwise the size
        // applies to the current selection or cursor. The size is the standard font's, already
        // zoomed.
        textEdit_->selectAll();
        jteSetFontFamily(textEdit_, standardFont_.family());
    }
    if (options_->useStandardFontSize)
        textEdit_->setFontPointSize(standardFont_.pointSizeF());
}

void JTEEntryButtonBar::clearTextEdit()
{
    if (!textEdit_)
        return;
    QTextCursor cursor(textEdit_->document());
    // One edit block, so a single undo brings the removed text back.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // The empty line keeps the typing font for a cursor put into it afresh,
    // as an undo back to the empty box does; it no longer holds the format
    // of the text that was there.
    cursor.setBlockCharFormat(typingFormat(transientFont_));
    cursor.endEditBlock();
    textEdit_->setFocus(Qt::OtherFocusReason);
    // The font is loaded before updateToolbar, so the toolbar shows the font the empty box now
    // has.
    loadTextEditorWithTransientFont();
    updateToolbar();
}

void JTEEntryButtonBar::setToBlank()
{
    clearTextEdit();
}

void JTEEntryButtonBar::focusTextEdit()
{
    if (!textEdit_)
        return;
    textEdit_->setFocus(Qt::OtherFocusReason);
    updateToolbar();
}

void JTEEntryButtonBar::varuzodivo(bool on)
{
    ui.Equation->setEnabled(!on);
    if (textEdit_) {
        // Without a selection the switch acts on the whole text; the user
        // gets the cursor and selection back, so that the next key does not
        // replace everything.
        const QTextCursor userCursor = textEdit_->textCursor();
        if (!userCursor.hasSelection())
            textEdit_->selectAll();
        // Switching varuzodivo on removes underline from the selection or whole text, and
        // switching it off puts it back.
        slotFontUnderline(!on);
        textEdit_->setTextCursor(userCursor);
        updateToolbar();
    }
    emit fontVaruzodivo(on);
    // Only switching on forces the update.
    announce(on);
}
