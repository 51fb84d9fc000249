#pragma once

#include "entry/jteentrytextedit.h"
#include "entry/jtequationmode.h"
#include "entry/jtewizardrunner.h"
#include "import/jtommlformatentry.h"
#include "ui_jteentrybuttonbar.h"

#include <QFont>
#include <QVector>
#include <QWidget>

class JTEOptions;
class JTESizeBoxInput;
class QPushButton;
class QShortcut;

// The entry toolbar: the formatting controls, the varuzodivo switch and the
// ten insert buttons above the display. It drives the text box of the entry
// text panel, in which the selected equation is written as linear text, and
// announces every change of that box with one needUpdate signal carrying the
// box's HTML, its plain text, the equation mode and the force flag.
//
// Set-up by the owner: construct, setTextEditor, set clearButton,
// makeConnections, connect needUpdate; then for each equation shown attach
// its options (setOptions), loadDefaults, set ui.varuzodivo from the mode and
// load the HTML (or setToBlank).
class JTEEntryButtonBar : public QWidget
{
    Q_OBJECT

public:
    explicit JTEEntryButtonBar(QWidget* parent = nullptr);
    ~JTEEntryButtonBar() override;

    void setTextEditor(JTEEntryTextEdit* textEdit);
    QTextEdit* textEditor() const { return textEdit_; }
    // Wires the controls, the text box and the clear button and builds the
    // insert menus. Called once.
    void makeConnections();

    // The options record of the selected equation, owned by its widget.
    void setOptions(JTEOptions* options) { options_ = options; }
    JTEOptions* options() const { return options_; }

    // Reads the view zoom, which the box's sizes are held at, and the
    // standard and typing fonts from the settings and puts the typing font
    // into the box.
    void loadDefaults(const QString& group);
    // Empties the box for an equation without text, as the clear button does.
    void setToBlank();
    void focusTextEdit();

    // Replaces the box's content by imported text in the fonts and colours of
    // its runs (in order; a later run wins where runs overlap).
    void setJTFormattedText(QString text, QVector<JTOMMLFormatEntry> runs);
    // The standard font of a new document, chosen by the host; a size of 0
    // or less keeps 12 points.
    void setStartFont(QString family, double size);

    JTEquationMode currentMode() const;
    QString currentLine() const;
    QString currentFont() const;
    QFont currentTextEditorFont() const;
    QChar cellSeparator() const { return cellSeparator_; }
    double viewZoom() const { return viewZoom_; }

    // Puts plain text at the box's cursor, replacing the selection, and gives
    // the box the focus.
    void sendText(QString text);
    // Inserts a template around the selection: its placeholder "<*>" takes
    // the selected text, or, without a selection, is removed and the caret
    // is left where it stood.
    void surroundSelection(QString templ);

    // The text panel's clear button, set by the owner before makeConnections.
    QPushButton* clearButton = nullptr;

    Ui_JTEEntryButtonBar ui;

signals:
    void needUpdate(QString html, QString plainText, JTEquationMode mode, bool forceUpdate);
    void fontVaruzodivo(bool on);

public slots:
    void updateToolbar();
    void resetToStandard();
    void setupForConnection(int mode);

protected:
    // Takes Escape in the font box.
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    void slotalignEquals(bool on);

    // The degrees button: inserts the degree sign's keyword.
    void degreeSign();

    // The markup of one grid cell with the toolbar's cell separator.
    QString _m(QString val, bool addSep = true);

    void varuzodivo(bool on);
    void fontSize();
    void fontFamily();
    void saveTransientFontToSettings();
    void fontColor();
    void increaseFont();
    void decreaseFont();
    void textChanged();
    // The options button: the "Equation Options" dialog on a copy of the
    // attached record; OK assigns it. Whatever the result, the keys go back
    // to the text box, the toolbar is refreshed and a forced change
    // announced.
    void editOptions();
    void detectColumnVectors(bool on);
    void clearTextEdit();
    void loadTextEditorWithTransientFont();

private:

    void resizeUi();
    // Buttons and check boxes leave the keyboard focus where it is, so that
    // typing goes on in the text box after a click.
    void keepFocusOffButtons();
    void announce(bool forceUpdate);
    // True when a formatting slot may write into the box.
    bool mayFormat() const;
    // Repaints the box and gives it the focus after a formatting change.
    void showFormatting();
    void applyFontFamily(const QString& family);
    // Puts the font into the box as the format of unformatted text and of
    // the text typed next.
    void prepareTextEditor(QTextEdit* textEdit, const QFont& font) const;
    // The user chose the size in the size box; an unreadable one is not
    // applied.
    void sizeBoxChosen(bool inBox);
    // Applies the size box; the text box takes the focus unless the user
    // has just moved it elsewhere.
    void applyFontSize(bool focusTextBox);
    // Escape in the font or size box: what was typed is dropped, both boxes
    // show the font in use and the text box takes the focus.
    void abandonBox();
    void stepFontSize(double (*step)(double));
    // Runs a wizard and inserts its markup when it is accepted.
    void runWizard(JTEWizard wizard);

    void createEquationToolbars();

    bool refreshing_ = false;
    bool reformattingEmptyBox_ = false;
    JTEEntryTextEdit* textEdit_ = nullptr;
    QShortcut* boldShortcut_ = nullptr;
    QShortcut* italicShortcut_ = nullptr;


    QChar cellSeparator_;
    JTEOptions* options_ = nullptr;
    QFont standardFont_;
    QFont transientFont_;
    double viewZoom_ = 1.5;
    JTESizeBoxInput* sizeInput_ = nullptr;
    // The family the font box was last asked to show; the box itself may
    // show a substitute, which is never written back.
    QString fontBoxFamily_;
};
