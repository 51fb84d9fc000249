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
class QMenu;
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

    // Markup of relations, operators, symbols, number sets, logic and marks.
    void degreeSign();
    void lessEqual();
    void greaterEqual();
    void notEqual();
    void congruence();
    void approximatelyEqual();
    void congruence2();
    void plusMinus();
    void minusPlus();
    void divide();
    void arrow();
    void implies();
    void inf();
    void tri();
    void ang();
    void perp();
    void setAnd();
    void setOr();
    void es();
    void prop();
    void tf();
    void pd();
    void te();
    void fa();
    void nabla();
    void au();
    void dp();
    void element();
    void notelement();
    void subset();
    void notsubset();
    void propersubset();
    void logicAnd();
    void logicOr();
    void logicNot();
    void logicImplies();
    void logicIff();
    void logicQed();
    void logicNor();
    void CC();
    void NN();
    void QQ();
    void RR();
    void ZZ();
    void dot();
    void doubleDot();
    void hat();
    void shortDivision();

    // Greek letters.
    void pi();
    void th();
    void al();
    void be();
    void ch();
    void de();
    void ep();
    void ph();
    void ga();
    void la();
    void mu();
    void rh();
    void si();
    void ze();
    void om();
    void et();
    void io();
    void ka();
    void nu();
    void xi();
    void ta();
    void up();
    void ps();
    void SI();
    void DE();
    void OM();
    void GA();
    void TH();
    void PI();
    void LA();
    void XI();
    void UP();
    void PH();
    void PS();

    // Equation numbers.
    void e0();
    void e1();
    void e2();
    void e3();
    void e4();
    void e5();
    void e6();
    void e7();
    void e8();
    void e9();

    // Templates around the selection.
    void squareRoot();
    void power();
    void subscript();
    void bar();
    void arc();
    void box();
    void vectorLeft();
    void vectorRight();
    void vectorBoth();

    // Wizards: each runs its dialog and, when it is accepted, inserts the
    // markup built from the dialog's fields with sendText.
    void nRoot();
    void limit();
    void integral();
    void bounds();
    void ddx();
    void sum();
    void product();
    void scientific();
    void combination();
    void permutation();
    void matrix();
    // The markup of one grid cell with the editor's cell separator.
    QString _m(QString val, bool addSep = true);
    void columnVector();
    void PDF();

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
    void _createToolButton(QToolButton*& button, QMenu*& menu, const QString& picture, const QString& toolTip);

    bool updatingToolbar_ = false;
    // Set while the editor changes the box's formats itself: the box's own
    // change signal is not announced on its own then.
    bool changingBoxItself_ = false;
    QShortcut* boldShortcut_ = nullptr;
    QShortcut* italicShortcut_ = nullptr;

    QMenu* symbolsMenu_ = nullptr;
    QMenu* setOperationsMenu_ = nullptr;
    QMenu* logicMenu_ = nullptr;
    QMenu* numberSetMenu_ = nullptr;
    QMenu* greekMenu_ = nullptr;
    QMenu* ucGreekMenu_ = nullptr;
    QMenu* equationNumbersMenu_ = nullptr;
    QMenu* equationToolsMenu_ = nullptr;
    QMenu* wizardsMenu_ = nullptr;
    QMenu* gridsMenu_ = nullptr;

    QChar cellSeparator_;
    QFont standardFont_;
    QColor standardColor_;
    QString settingsGroup_;
    JTESizeBoxInput* sizeInput_ = nullptr;
    // The family the font box was last asked to show; the box itself may
    // show a substitute, which is never stored as the standard font.
    QString fontBoxFamily_;
};
