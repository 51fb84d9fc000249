/*
 * Builds the widget tree of the legacy editor's mini toolbar: the text box on the left, and on the
 * right a column of three control rows above a spacer. Two local helpers give the row buttons
 * their fixed shapes. setupUi creates every widget with the editor as parent, so Qt deletes them
 * with the editor, and it ends by calling retranslateUi. retranslateUi must not run before
 * setupUi, since it dereferences the widgets setupUi creates.
 */
#include "jttextminitoolbarform.h"

#include "entry/jtehtmltextedit.h"
#include "foundation/widgets/jtcolorbutton.h"
#include "foundation/widgets/jtfontsizecombo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes the 20 by 20 buttons of the character row. An empty picture path leaves the button without
// an icon. Bold, Italic, StrikeOut and Equation are checkable toggles; the size and justify
// buttons are plain clicks.
QPushButton* pictureButton(QWidget* parent, const char* name, const QString& picture, bool checkable)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(20, 20);
    if (!picture.isEmpty())
        button->setIcon(QIcon(picture));
    button->setCheckable(checkable);
    return button;
}

// Gives push buttons and tool buttons of the insert row one shape, 30 by 26 with 24 by 24 icons,
// so the ten buttons line up whatever their class.
template <typename Button>
Button* insertButton(QWidget* parent, const char* name)
{
    auto* button = new Button(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(30, 26);
    button->setIconSize(QSize(24, 24));
    return button;
}

} // namespace

void Ui_JTTextMiniToolbar::setupUi(QWidget* editor)
{
    editor->setObjectName(QStringLiteral("JTTextMiniToolbar"));
    editor->resize(789, 100);
    editor->setMinimumSize(500, 100);
    editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // Constructed with the editor, this layout becomes the editor's own layout. The nested layouts
    // below have no parent and are reparented when addLayout adds them.
    horizontalLayout_2 = new QHBoxLayout(editor);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(2);
    horizontalLayout_2->setContentsMargins(2, 2, 2, 2);

    textEdit = new JTEHtmlTextEdit(editor);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setMinimumSize(0, 95);
    textEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The starting document is one empty paragraph whose body style sets the document's default
    // font.
    textEdit->setHtml(QStringLiteral(
        "<html><body style=\" font-family:'MS Shell Dlg 2'; font-size:8.25pt; font-weight:400; font-style:normal;\">"
        "<p style=\"-qt-paragraph-type:empty; margin:0px;\"><span style=\" font-size:8pt;\"><br /></span></p>"
        "</body></html>"));
    // Stretch 1 against the column's default 0 gives the text box the spare width when the editor
    // grows.
    horizontalLayout_2->addWidget(textEdit, 1);

    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    horizontalLayout_2->addLayout(verticalLayout);

    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(6);
    FontName = new QFontComboBox(editor);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    horizontalLayout_3->addWidget(FontName);
    setAsDefault = new QPushButton(editor);
    setAsDefault->setObjectName(QStringLiteral("setAsDefault"));
    horizontalLayout_3->addWidget(setAsDefault);
    verticalLayout->addLayout(horizontalLayout_3);

    horizontalLayout_7 = new QHBoxLayout();
    horizontalLayout_7->setObjectName(QStringLiteral("horizontalLayout_7"));
    horizontalLayout_7->setSpacing(2);
    Bold = pictureButton(editor, "Bold", QStringLiteral(":/JTFontCombo/fontBold.png"), true);
    Italic = pictureButton(editor, "Italic", QStringLiteral(":/JTFontCombo/fontItalic.png"), true);
    StrikeOut = pictureButton(editor, "StrikeOut", QStringLiteral(":/JTFontCombo/fontStrikeOut.png"), true);
    Increase = pictureButton(editor, "Increase", QStringLiteral(":/JTFontCombo/fontIncrease.png"), false);
    Decrease = pictureButton(editor, "Decrease", QStringLiteral(":/JTFontCombo/fontDecrease.png"), false);
    justifyLeft = pictureButton(editor, "justifyLeft", QStringLiteral(":/JTFontCombo/justifyLeft.png"), false);
    justifyCentre = pictureButton(editor, "justifyCentre", QStringLiteral(":/JTFontCombo/justifyCentre.png"), false);
    justifyRight = pictureButton(editor, "justifyRight", QStringLiteral(":/JTFontCombo/justifyRight.png"), false);
    // The braced list has a single element type because every one of these pointers is a
    // QPushButton*. The list order is the left-to-right order of the row.
    for (QWidget* button : {Bold, Italic, StrikeOut, Increase, Decrease, justifyLeft, justifyCentre, justifyRight})
        horizontalLayout_7->addWidget(button);
    FontSize = new JTFontSizeCombo(editor);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setEditable(true);
    FontSize->setFixedWidth(85);
    horizontalLayout_7->addWidget(FontSize);
    FontColor = new JTColorButton(editor);
    FontColor->setObjectName(QStringLiteral("FontColor"));
    FontColor->setFixedSize(35, 23);
    horizontalLayout_7->addWidget(FontColor);
    varuzodivo = new QCheckBox(editor);
    varuzodivo->setObjectName(QStringLiteral("varuzodivo"));
    // Right-to-left direction puts the check box's indicator after its "Auto" text.
    varuzodivo->setLayoutDirection(Qt::RightToLeft);
    varuzodivo->setIconSize(QSize(16, 16));
    horizontalLayout_7->addWidget(varuzodivo);
    Equation = pictureButton(editor, "Equation", QStringLiteral(":/JTFontCombo/fontEquation.png"), true);
    horizontalLayout_7->addWidget(Equation);
    verticalLayout->addLayout(horizontalLayout_7);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    degrees = insertButton<QPushButton>(editor, "degrees");
    symbols = insertButton<QToolButton>(editor, "symbols");
    greekLetters = insertButton<QToolButton>(editor, "greekLetters");
    UCGreekLetters = insertButton<QToolButton>(editor, "UCGreekLetters");
    equationTools = insertButton<QToolButton>(editor, "equationTools");
    wizards = insertButton<QToolButton>(editor, "wizards");
    equationNumbers = insertButton<QToolButton>(editor, "equationNumbers");
    grids = insertButton<QToolButton>(editor, "grids");
    columnVector = insertButton<QPushButton>(editor, "columnVector");
    // The column vector button is a toggle that starts checked.
    columnVector->setCheckable(true);
    columnVector->setChecked(true);
    options = insertButton<QPushButton>(editor, "options");
    // The casts are needed because the list mixes QPushButton* and QToolButton*, and a braced list
    // of a range-for needs one element type. Each button is added in the order listed.
    for (QWidget* button : {static_cast<QWidget*>(degrees), static_cast<QWidget*>(symbols),
                            static_cast<QWidget*>(greekLetters), static_cast<QWidget*>(UCGreekLetters),
                            static_cast<QWidget*>(equationTools), static_cast<QWidget*>(wizards),
                            static_cast<QWidget*>(equationNumbers), static_cast<QWidget*>(grids),
                            static_cast<QWidget*>(columnVector), static_cast<QWidget*>(options)})
        horizontalLayout->addWidget(button);
    verticalLayout->addLayout(horizontalLayout);

    // The expanding spacer at the bottom pushes the three rows to the top of the column.
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);

    // Called last, because it sets texts on the widgets created above.
    retranslateUi(editor);
}

void Ui_JTTextMiniToolbar::retranslateUi(QWidget* editor)
{
    // Every string is translated under the one context "JTTextMiniToolbar".
    const auto tr = [](const char* text) { return QCoreApplication::translate("JTTextMiniToolbar", text); };
    editor->setWindowTitle(tr("JTTextMiniToolbar"));
    FontName->setToolTip(tr("Font name"));
    setAsDefault->setText(tr("Set As Default"));
    Bold->setToolTip(tr("Bold font"));
    Italic->setToolTip(tr("Italic font"));
    FontSize->setToolTip(tr("Font size"));
    FontColor->setToolTip(tr("Font color"));
    varuzodivo->setText(tr("Auto"));
    // Only the seven tool buttons get the "..." text. The degrees, columnVector and options push
    // buttons get no text here.
    for (QToolButton* button : {symbols, greekLetters, UCGreekLetters, equationTools, wizards, equationNumbers, grids})
        button->setText(tr("..."));
    columnVector->setToolTip(tr("Use Commas for Column Vectors"));
}
