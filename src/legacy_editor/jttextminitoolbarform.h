#pragma once

class JTColorButton;
class JTFontSizeCombo;
class QCheckBox;
class QFontComboBox;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QTextEdit;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The form of the legacy editor: the text box and, to its right, three rows
// of controls: the font box with "Set As Default"; the character and
// paragraph buttons with the size, colour, varuzodivo and Equation
// controls; the ten insert buttons. Every widget is a child of the editor.
class Ui_JTTextMiniToolbar
{
public:
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QTextEdit* textEdit = nullptr;
    QVBoxLayout* verticalLayout = nullptr;

    QHBoxLayout* horizontalLayout_3 = nullptr;
    QFontComboBox* FontName = nullptr;
    QPushButton* setAsDefault = nullptr;

    QHBoxLayout* horizontalLayout_7 = nullptr;
    QPushButton* Bold = nullptr;
    QPushButton* Italic = nullptr;
    QPushButton* StrikeOut = nullptr;
    QPushButton* Increase = nullptr;
    QPushButton* Decrease = nullptr;
    QPushButton* justifyLeft = nullptr;
    QPushButton* justifyCentre = nullptr;
    QPushButton* justifyRight = nullptr;
    JTFontSizeCombo* FontSize = nullptr;
    JTColorButton* FontColor = nullptr;
    QCheckBox* varuzodivo = nullptr;
    QPushButton* Equation = nullptr;

    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* degrees = nullptr;
    QToolButton* symbols = nullptr;
    QToolButton* greekLetters = nullptr;
    QToolButton* UCGreekLetters = nullptr;
    QToolButton* equationTools = nullptr;
    QToolButton* wizards = nullptr;
    QToolButton* equationNumbers = nullptr;
    QToolButton* grids = nullptr;
    QPushButton* columnVector = nullptr;
    QPushButton* options = nullptr;

    QSpacerItem* verticalSpacer = nullptr;

    void setupUi(QWidget* editor);
    void retranslateUi(QWidget* editor);
};
