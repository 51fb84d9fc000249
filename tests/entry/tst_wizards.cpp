#include "entry/jtewizardpreview.h"
#include "entryfixture.h"
#include "formhelpers.h"
#include "jttest.h"
#include "../model/modeldump.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// The menu entry of the toolbar with the text.
QAction* entry(JTEEntryButtonBar* bar, const QString& text)
{
    const QList<QAction*> actions = bar->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
    for (QAction* action : actions)
        if (action->text() == text)
            return action;
    return nullptr;
}

// What the test saw of a wizard while it was shown.
struct WizardSeen
{
    QString title;
    bool hasParent = true;
    QString symbol;
    // The dialog is wide enough for its title in a title bar's bold font
    // beside the bar's icon and buttons.
    bool titleFits = false;
};

bool titleFits(const QWidget* dialog)
{
    QFont bold = dialog->font();
    bold.setBold(true);
    return dialog->width() >= QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()) + 120;
}

// The widget that has the keyboard focus in the shown dialog, once the
// dialog is the active window; null when the focus is elsewhere.
QWidget* focusIn(QWidget* dialog)
{
    QApplication::setActiveWindow(dialog);
    if (!QTest::qWaitForWindowActive(dialog, JTTest::HangMilliseconds))
        return nullptr;
    QWidget* focus = QApplication::focusWidget();
    return focus && dialog->isAncestorOf(focus) ? focus : nullptr;
}

// Fills the named fields ("name=text") of the next wizard and presses OK,
// or presses Escape in it.
void answerNextWizard(const QStringList& fields, bool accept, WizardSeen* seen)
{
    JTTest::onNextModal([=](QWidget* modal) {
        seen->title = modal->windowTitle();
        seen->hasParent = modal->parentWidget() != nullptr;
        seen->titleFits = titleFits(modal);
        for (const char* symbolLabel : {"label", "combPerm"})
            if (auto* label = modal->findChild<QLabel*>(QLatin1String(symbolLabel)))
                seen->symbol = label->text();
        if (!accept) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && modal->isAncestorOf(focus) ? focus : modal, Qt::Key_Escape);
            return;
        }
        fillAndAccept(modal, fields);
    });
}

// The box holds "x = 12345;" with "12345" selected, and the focus is on a
// toolbar button, as after choosing a menu entry with the mouse.
void prepareBox(EntryFixture& f)
{
    f.window.show();
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window, JTTest::HangMilliseconds));
    f.box()->setPlainText(QStringLiteral("x = 12345;"));
    QTextCursor cursor = f.box()->textCursor();
    cursor.setPosition(4);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    f.box()->setTextCursor(cursor);
    f.bar->ui.varuzodivo->setFocus();
    f.updates.clear();
}

// The window becomes active again once the wizard has closed, as the
// window manager makes it; the focus goes where the window last put it.
void reactivate(EntryFixture& f)
{
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window, JTTest::HangMilliseconds));
}

// Runs the wizard of the menu entry once, answering it as asked.
WizardSeen runWizard(EntryFixture& f, const QString& menuEntry, const QStringList& fields, bool accept)
{
    WizardSeen seen;
    if (QAction* action = entry(f.bar, menuEntry)) {
        answerNextWizard(fields, accept, &seen);
        action->trigger();
    }
    return seen;
}

// Widget that paints the preview of a text in a reference rectangle.
class PreviewCanvas : public QWidget
{
public:
    PreviewCanvas(const QString& text, const QRect& reference) : text_(text), reference_(reference)
    {
        setAttribute(Qt::WA_DontShowOnScreen);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        JTEWizardPreview::paint(this, reference_, text_);
    }

private:
    QString text_;
    QRect reference_;
};

// The bounding box of the dark pixels of a widget's picture.
QRect inkBox(QWidget& widget)
{
    const QImage picture = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The texts of the childless tokens below the token, in order.
QString leaves(const JTEToken* token)
{
    QList<JTEToken*> tokens;
    ModelDump::collect(token->list1, tokens);
    ModelDump::collect(token->list2, tokens);
    QString out;
    for (const JTEToken* t : tokens)
        if (t->list1.IsEmpty() && t->list2.IsEmpty())
            out += t->text;
    return out;
}

// The lower and the upper limit of the one integral, or the bounds of the
// one bracket group with bounds, that the text parses into.
QStringList parsedLimits(const QString& text)
{
    JTEquation6 equation;
    JTEOptions options;
    equation.Set(text, options);
    QList<JTEToken*> tokens;
    ModelDump::collect(equation.root, tokens);
    QStringList limits;
    for (const JTEToken* token : tokens) {
        if (token->type == TK_CODEDRAW2) {
            limits << leaves(token->lowerLimit().GetAt(0)) << leaves(token->upperLimit().GetAt(0));
        } else if (token->type == TK_BRACKETS && token->groupScripts().Count() == 2) {
            limits << leaves(token->groupScripts().GetAt(1)) << leaves(token->groupScripts().GetAt(0));
        }
    }
    return limits;
}

} // namespace

class TestWizards : public QObject
{
    Q_OBJECT

private slots:
    void okInsertsTheMarkup_data()
    {
        QTest::addColumn<QString>("menuEntry");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("markup");
        QTest::newRow("root") << "nth Root (root)" << QStringList{"root=3", "subject=x"} << "nth Root"
                              << "(3)root(x)";
        QTest::newRow("limit") << "Limit (lim)" << QStringList{"variable=x", "limit=0"} << "Limit" << "lim(x->0)";
        QTest::newRow("integral") << "Integral (int)" << QStringList{"lower=0", "upper=1"} << "Integral"
                                  << "int(0,1)";
        QTest::newRow("bounds") << "Bounds of Definite Integral"
                                << QStringList{"subject=x^2", "lower=0", "upper=1"} << "Bounds of Definite Integral"
                                << "[x^2]0,1";
        QTest::newRow("derivative") << "d/dx at a Point (d/dx|)" << QStringList{"function=x^2", "point=x=3"}
                                    << "Derivative at a Point" << "d/dx x^2 @(x=3)";
        QTest::newRow("sum") << "Summation Notation (sigma)" << QStringList() << "Sum" << "sigma(i=1,10)";
        QTest::newRow("product") << "Product Notation (product)" << QStringList() << "Product"
                                 << "product(i=1,10)";
        // The selected number is offered in the decimal field.
        QTest::newRow("scientific") << "Scientific Notation (2.3E3)" << QStringList() << "Scientific Notation"
                                    << "1.2345E4";
        QTest::newRow("combination") << "Combination (4C2)" << QStringList{"first=4", "second=2"}
                                     << "Combination" << "4C2";
        QTest::newRow("permutation") << "Permutation (4P2)" << QStringList{"first=n", "second=r"}
                                     << "Permutation" << "nPr";
        QTest::newRow("matrix") << "Matrix" << QStringList{"c00=1", "c01=2", "c10=3", "c11=4"} << "Matrix"
                                << "[(1)&(3)  (2)&(4)  ]";
        QTest::newRow("column vector") << "Column Vector" << QStringList{"c00=1", "c10=2", "c20=3"}
                                       << "Column Vector" << "((1)&(2)&(3)  )";
        QTest::newRow("piecewise") << "Piecewise Defined Function"
                                   << QStringList{"f1=x^2", "f1_2=x<0", "f2=2x", "f2_2=x>=0"}
                                   << "Piecewise Defined Function" << "{  (x^2)&(2x)  (x<0)&(x>=0)  #";
    }

    // OK: the markup replaces the selection, the cursor stands after it and
    // the box has the focus; the change is announced once.
    void okInsertsTheMarkup()
    {
        QFETCH(QString, menuEntry);
        QFETCH(QStringList, fields);
        QFETCH(QString, title);
        QFETCH(QString, markup);
        EntryFixture f;
        prepareBox(f);
        QVERIFY(entry(f.bar, menuEntry));

        const WizardSeen seen = runWizard(f, menuEntry, fields, true);
        QCOMPARE(seen.title, title);
        QVERIFY(seen.titleFits);
        QVERIFY(!seen.hasParent);
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("x = ") + markup + QStringLiteral(";"));
        QCOMPARE(f.box()->textCursor().position(), 4 + markup.length());
        QVERIFY(!f.box()->textCursor().hasSelection());
        reactivate(f);
        QVERIFY(f.box()->hasFocus());
        QCOMPARE(f.updates.count(), 1);
    }

    void escapeChangesNothing_data() { okInsertsTheMarkup_data(); }

    // Escape: text, selection and focus stay as they were.
    void escapeChangesNothing()
    {
        QFETCH(QString, menuEntry);
        QFETCH(QStringList, fields);
        EntryFixture f;
        prepareBox(f);

        runWizard(f, menuEntry, fields, false);
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("x = 12345;"));
        QCOMPARE(f.box()->textCursor().selectedText(), QStringLiteral("12345"));
        reactivate(f);
        QVERIFY(f.bar->ui.varuzodivo->hasFocus());
        QCOMPARE(f.updates.count(), 0);
    }

    // Tab visits the fields in the order the notation is read (the index
    // before the radicand, the lower limit before the upper, a grid row by
    // row), starting where the dialog opens, and reaches the OK button last.
    void tabVisitsTheFieldsInReadingOrder_data()
    {
        QTest::addColumn<QString>("menuEntry");
        QTest::addColumn<QStringList>("order");
        QStringList matrix;
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 8; ++column)
                matrix << QStringLiteral("c%1%2").arg(row).arg(column);
        QStringList pieces;
        for (int piece = 1; piece <= 5; ++piece)
            pieces << QStringLiteral("f%1").arg(piece) << QStringLiteral("f%1_2").arg(piece);
        QTest::newRow("root") << "nth Root (root)" << QStringList{ "root", "subject" };
        QTest::newRow("limit") << "Limit (lim)" << QStringList{ "variable", "limit" };
        QTest::newRow("integral") << "Integral (int)" << QStringList{ "lower", "upper" };
        QTest::newRow("bounds") << "Bounds of Definite Integral" << QStringList{ "subject", "lower", "upper" };
        QTest::newRow("derivative") << "d/dx at a Point (d/dx|)" << QStringList{ "function", "point" };
        QTest::newRow("sum") << "Summation Notation (sigma)" << QStringList{ "lower", "upper" };
        QTest::newRow("product") << "Product Notation (product)" << QStringList{ "lower", "upper" };
        QTest::newRow("scientific") << "Scientific Notation (2.3E3)"
                                    << QStringList{ "mantissa", "exponent", "decimal" };
        QTest::newRow("combination") << "Combination (4C2)" << QStringList{ "first", "second" };
        QTest::newRow("permutation") << "Permutation (4P2)" << QStringList{ "first", "second" };
        QTest::newRow("matrix") << "Matrix" << matrix;
        QTest::newRow("column vector") << "Column Vector"
                                       << QStringList{ "c00", "c10", "c20", "c30", "c40", "c50", "c60" };
        QTest::newRow("piecewise") << "Piecewise Defined Function" << pieces;
    }

    void tabVisitsTheFieldsInReadingOrder()
    {
        QFETCH(QString, menuEntry);
        QFETCH(QStringList, order);
        EntryFixture f;
        prepareBox(f);
        QStringList visited;
        JTTest::onNextModal([&visited](QWidget* modal) {
            for (int step = 0; step < 60; ++step) {
                QWidget* focus = focusIn(modal);
                if (!focus || qobject_cast<QAbstractButton*>(focus)) {
                    visited << (focus ? QStringLiteral("OK") : QStringLiteral("outside"));
                    break;
                }
                visited << focus->objectName();
                QTest::keyClick(focus, Qt::Key_Tab);
            }
            modal->close();
        });
        entry(f.bar, menuEntry)->trigger();
        QCOMPARE(visited, order << QStringLiteral("OK"));
    }

    void typingReplacesTheOpeningField_data() { tabVisitsTheFieldsInReadingOrder_data(); }

    // The field a wizard opens in has its text selected, as a field reached
    // by Tab has: what is typed replaces what it offers.
    void typingReplacesTheOpeningField()
    {
        QFETCH(QString, menuEntry);
        QFETCH(QStringList, order);
        EntryFixture f;
        prepareBox(f);
        QString opening;
        QString typed;
        JTTest::onNextModal([&](QWidget* modal) {
            if (auto* field = qobject_cast<QLineEdit*>(focusIn(modal))) {
                opening = field->objectName();
                QTest::keyClicks(field, QStringLiteral("A"));
                typed = field->text();
            }
            modal->close();
        });
        entry(f.bar, menuEntry)->trigger();
        QCOMPARE(opening, order.first());
        QCOMPARE(typed, QStringLiteral("A"));
    }

    void wizardsAreFilledFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("menuEntry");
        QTest::addColumn<QString>("markup");
        QTest::newRow("root") << "nth Root (root)" << "(3)root(x)";
        QTest::newRow("sum") << "Summation Notation (sigma)" << "sigma(3,x)";
        QTest::newRow("product") << "Product Notation (product)" << "product(3,x)";
    }

    // Typed as a user types it: "3", Tab, "x", Enter.
    void wizardsAreFilledFromTheKeyboard()
    {
        QFETCH(QString, menuEntry);
        QFETCH(QString, markup);
        EntryFixture f;
        prepareBox(f);
        JTTest::onNextModal([](QWidget* modal) {
            QWidget* first = focusIn(modal);
            QVERIFY(first);
            QTest::keyClicks(first, QStringLiteral("3"));
            QTest::keyClick(first, Qt::Key_Tab);
            QWidget* second = focusIn(modal);
            QVERIFY(second);
            QTest::keyClicks(second, QStringLiteral("x"));
            QTest::keyClick(second, Qt::Key_Return);
        });
        entry(f.bar, menuEntry)->trigger();
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("x = ") + markup + QStringLiteral(";"));
    }

    // The product and the permutation are the sum and combination dialogs
    // with another letter, read when the markup is built.
    void switchedDialogsShowTheirLetter()
    {
        EntryFixture f;
        prepareBox(f);
        QCOMPARE(runWizard(f, "Summation Notation (sigma)", {}, false).symbol, QStringLiteral("\u03a3"));
        QCOMPARE(runWizard(f, "Product Notation (product)", {}, false).symbol, QStringLiteral("\u03a0"));
        QCOMPARE(runWizard(f, "Combination (4C2)", {}, false).symbol, QStringLiteral("C"));
        QCOMPARE(runWizard(f, "Permutation (4P2)", {}, true).symbol, QStringLiteral("P"));
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("x = P;"));
    }

    // Where the decimal point is a comma the limits are separated by ";",
    // which the parser reads as the separator of the two limits.
    void limitsUseTheListSeparator_data()
    {
        QTest::addColumn<QString>("menuEntry");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("markup");
        QTest::newRow("integral") << "Integral (int)" << QStringList{"lower=0", "upper=1"} << "int(0;1)";
        QTest::newRow("bounds") << "Bounds of Definite Integral"
                                << QStringList{"subject=x^2", "lower=0", "upper=1"} << "[x^2]0;1";
    }

    void limitsUseTheListSeparator()
    {
        QFETCH(QString, menuEntry);
        QFETCH(QStringList, fields);
        QFETCH(QString, markup);
        JTTest::ScopedLocale german(QStringLiteral("de_DE"));
        EntryFixture f;
        prepareBox(f);
        f.box()->clear();

        runWizard(f, menuEntry, fields, true);
        QCOMPARE(f.box()->toPlainText(), markup);
        QCOMPARE(parsedLimits(markup), (QStringList{"0", "1"}));
    }

    void matrixMarkupParsesIntoOneTwoByTwoMatrix()
    {
        JTEquation6 equation;
        JTEOptions options;
        equation.Set(QStringLiteral("[(1)&(3)  (2)&(4)  ]"), options);
        QList<JTEToken*> tokens;
        ModelDump::collect(equation.root, tokens);
        QList<JTEToken*> matrices;
        for (JTEToken* token : tokens)
            if (token->type == TK_MATRIX)
                matrices << token;
        QCOMPARE(matrices.size(), 1);
        const JTEToken* matrix = matrices.first();

        QImage picture(200, 200, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&picture);
        equation.GetExtent(&painter, options);
        QCOMPARE(matrix->measures().rowBaselines.size(), 2);
        QCOMPARE(matrix->measures().columnWidths.size(), 2);
        QStringList cells;
        for (const JTEToken* cell : matrix->cells().tokens)
            if (cell->type == TK_BRACKETS)
                cells << leaves(cell);
        QCOMPARE(cells, (QStringList{"1", "3", "2", "4"}));
    }

    // The preview fills 90 % of the tighter dimension of its rectangle,
    // its measured box centred in it (the integral's box leaves room for
    // limits on the right of the sign).
    void previewFitsItsRectangle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("reference");
        QTest::addColumn<bool>("inkCentred");
        QTest::newRow("integral") << "int" << QRect(10, 10, 80, 160) << false;
        QTest::newRow("limit") << "lim(->)" << QRect(20, 10, 200, 90) << true;
        QTest::newRow("root") << "sr( )" << QRect(5, 20, 180, 150) << true;
    }

    void previewFitsItsRectangle()
    {
        QFETCH(QString, text);
        QFETCH(QRect, reference);
        QFETCH(bool, inkCentred);
        PreviewCanvas canvas(text, reference);
        canvas.resize(reference.right() + 20, reference.bottom() + 20);
        const QRect ink = inkBox(canvas);
        QVERIFY(reference.contains(ink));
        // The box the engine measures holds the ink with some room.
        const double share = std::max(double(ink.width()) / reference.width(),
                                      double(ink.height()) / reference.height());
        QVERIFY2(share > 0.6 && share <= 0.9, qPrintable(QString::number(share)));
        if (inkCentred) {
            QVERIFY(qAbs(ink.center().x() - reference.center().x()) <= 2);
            QVERIFY(qAbs(ink.center().y() - reference.center().y()) <= reference.height() / 10);
        }
    }

    void previewGrowsWithItsRectangle()
    {
        PreviewCanvas small(QStringLiteral("int"), QRect(10, 10, 80, 160));
        small.resize(100, 180);
        PreviewCanvas large(QStringLiteral("int"), QRect(10, 10, 160, 320));
        large.resize(180, 340);
        const double growth = double(inkBox(large).height()) / inkBox(small).height();
        QVERIFY2(growth > 1.8 && growth < 2.2, qPrintable(QString::number(growth)));
    }

    void emptyPreviewDrawsNothing()
    {
        PreviewCanvas canvas(QStringLiteral("int"), QRect(10, 10, 0, 100));
        canvas.resize(100, 120);
        QVERIFY(inkBox(canvas).isEmpty());
        QCOMPARE(JTEWizardPreview::fittedPointSize(12, QSize(100, 100), QSize(0, 20)), 0.0);
        QCOMPARE(JTEWizardPreview::fittedPointSize(12, QSize(100, 100), QSize(20, 0)), 0.0);
        QCOMPARE(JTEWizardPreview::fittedPointSize(12, QSize(100, 200), QSize(10, 10)), 12 * 0.9 * 10);
    }

    void previewWizardsDrawTheirConstruct_data()
    {
        QTest::addColumn<QString>("menuEntry");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("firstField");
        QTest::newRow("integral") << "Integral (int)" << "frame" << "lower";
        QTest::newRow("limit") << "Limit (lim)" << "groupBox" << "variable";
        QTest::newRow("root") << "nth Root (root)" << "groupBox" << "root";
    }

    // The dialog paints its construct into the reference widget's area,
    // and the field named first has the focus.
    void previewWizardsDrawTheirConstruct()
    {
        QFETCH(QString, menuEntry);
        QFETCH(QString, reference);
        QFETCH(QString, firstField);
        EntryFixture f;
        prepareBox(f);
        int darkPixels = -1;
        QString focus;
        JTTest::onNextModal([&](QWidget* modal) {
            if (QWidget* widget = modal->focusWidget())
                focus = widget->objectName();
            auto* area = modal->findChild<QWidget*>(reference);
            const QImage picture = modal->grab(area->geometry()).toImage();
            darkPixels = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    darkPixels += qGray(picture.pixel(x, y)) < 96 ? 1 : 0;
            qobject_cast<QDialog*>(modal)->reject();
        });
        entry(f.bar, menuEntry)->trigger();
        QVERIFY2(darkPixels > 50, qPrintable(QString::number(darkPixels)));
        QCOMPARE(focus, firstField);
    }

    // The cell wrapper of the grid wizards writes the toolbar's separator.
    void cellWrapperUsesTheCellSeparator()
    {
        EntryFixture f;
        QString cell;
        QVERIFY(QMetaObject::invokeMethod(f.bar, "_m", Q_RETURN_ARG(QString, cell), Q_ARG(QString, "x"),
                                          Q_ARG(bool, true)));
        QCOMPARE(cell, QStringLiteral("&(x)"));
        QVERIFY(QMetaObject::invokeMethod(f.bar, "_m", Q_RETURN_ARG(QString, cell), Q_ARG(QString, "")));
        QCOMPARE(cell, QString());
    }
};

JT_TEST_MAIN(TestWizards)
#include "tst_wizards.moc"
