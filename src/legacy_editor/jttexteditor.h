#pragma once

#include "entry/jtequationmode.h"
#include "entry/jtewizardrunner.h"
#include "jttextminitoolbarform.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <functional>

class JTEOptions;
class JTESizeBoxInput;
class QShortcut;
class QTextEdit;

// A self-contained equation editor: a rich-text box in which the user writes
// linear equation text (an underlined span is an equation, the rest is
// text) and, to its right, a mini toolbar with the font controls, the
// varuzodivo and Equation switches and the insert menus and wizards of the
// entry editor. Every change of the box, its formats or the options is
// announced by needUpdate with the box's HTML, its plain text, the mode and
// the force flag.
//
// Set-up by the owner: point `options` at the record of the equation being
// edited, call loadDefaults with the settings group holding the standard
// font, connect needUpdate. The commands that use the record do nothing
// while none is attached.
class JTTextEditor : public QWidget
{
    Q_OBJECT

public:
    explicit JTTextEditor(QWidget* parent = nullptr);
    ~JTTextEditor() override;

    JTEquationMode currentMode() const;
    // Replaces the box's text by one blank in the standard font and colour;
    // the cursor stands after it.
    void setToBlank();
    void focusTextEdit();
    // Reads the standard font and colour from the keys "Font" and
    // "FontColor" of the group; "Times New Roman" at 12 points and black
    // where they are missing.
    void loadDefaults(QString group);

    // Puts plain text at the box's cursor, replacing the selection, and gives
    // the box the focus.
    void sendText(QString text);
    // Inserts a template around the selection: its placeholder "<*>" takes
    // the selected text, or, without a selection, is removed and the cursor
    // is left where it stood.
    void surroundSelection(QString templ);

    QChar cellSeparator() const { return cellSeparator_; }
    QFont standardFont() const { return standardFont_; }
    QColor standardColor() const { return standardColor_; }

    Ui_JTTextMiniToolbar ui;
    // The options record of the equation being edited, owned by the owner.
    JTEOptions* options = nullptr;

signals:
    void needUpdate(QString html, QString plainText, JTEquationMode mode, bool forceUpdate);
    void fontVaruzodivo(bool on);

public slots:
    // The controls take the format of the selected text.
    void updateToolbar();
    // Stores the font, size, weight, style and colour of the controls as
    // the standard font and colour, in the group of loadDefaults.
    void setAsDefault();

private slots:
    void slotFontItalic(bool on);
    void slotFontItalic();
    void slotFontBold(bool on);
    void slotFontBold();
    void slotFontUnderline(bool on);
    void slotFontStrikeOut(bool on);
    void slotjustifyLeft();
    void slotjustifyCenter();
    void slotjustifyRight();

    // The degrees button: inserts the degree sign's keyword.
    void degreeSign();

    // The markup of one grid cell with the editor's cell separator.
    QString _m(QString val, bool addSep = true);

    void varuzodivo(bool on);
    // Applies the size of the size box to the selection when it reads as a
    // usable size.
    void fontSize();
    void fontFamily();
    void fontColor();
    void increaseFont();
    void decreaseFont();
    void textChanged();
    // The "Equation Options" dialog on a copy of the record; OK assigns it.
    // The toolbar is refreshed and a forced change announced whatever the
    // result.
    void editOptions();
    void detectColumnVectors(bool on);

private:
    void resizeUi();
    void announce();
    // Makes a formatting change of the box unless the toolbar is being
    // refreshed, then repaints the box, gives it the focus and announces the
    // change once.
    void format(const std::function<void(QTextEdit*)>& change);
    // The user chose the size in the size box; `inBox` is false when the
    // focus has already gone elsewhere.
    void sizeBoxChosen(bool inBox);
    // Escape in the size box: the typed size is dropped.
    void abandonSizeBox();
    void stepFontSize(double (*step)(double));
    void runWizard(JTEWizard wizard);

    void createEquationToolbars();

    bool updatingToolbar_ = false;
    // Set while the editor changes the box's formats itself: the box's own
    // change signal is not announced on its own then.
    bool changingBoxItself_ = false;
    QShortcut* boldShortcut_ = nullptr;
    QShortcut* italicShortcut_ = nullptr;


    QChar cellSeparator_;
    QFont standardFont_;
    QColor standardColor_;
    QString settingsGroup_;
    JTESizeBoxInput* sizeInput_ = nullptr;
    // The family the font box was last asked to show; the box itself may
    // show a substitute, which is never stored as the standard font.
    QString fontBoxFamily_;
};
