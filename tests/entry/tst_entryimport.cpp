#include "entryfixture.h"
#include "jttest.h"

#include <QSettings>
#include <QTextCursor>

namespace {

JTOMMLFormatEntry run(const QString& family, double size, const QColor& color, int start, int length)
{
    JTOMMLFormatEntry entry;
    entry.font = QFont(family);
    entry.font.setPointSizeF(size);
    entry.color = color;
    entry.start = start;
    entry.length = length;
    return entry;
}

} // namespace

class TestEntryImport : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings().clear();
    }

    void importedTextReplacesTheBox()
    {
        EntryFixture f;
        QTest::keyClicks(f.box(), QStringLiteral("old text"));
        f.updates.clear();
        f.bar->setJTFormattedText(QStringLiteral("x=sr(2)"), {});
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("x=sr(2)"));
        QVERIFY(!formatAt(f.box(), 3).hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(!f.updates.isEmpty());
        QCOMPARE(f.lastPlainText(), QStringLiteral("x=sr(2)"));
    }

    void runsCarryFamilySizeAndColourOnly()
    {
        EntryFixture f;
        JTOMMLFormatEntry bold = run(QStringLiteral("Arial"), 27, Qt::blue, 4, 2);
        bold.font.setBold(true);
        bold.font.setItalic(true);
        f.bar->setJTFormattedText(QStringLiteral("a+b=cd"), {run(QStringLiteral("Cambria Math"), 18, Qt::red, 0, 3),
                                                             run(QStringLiteral("cambria math"), 18, Qt::black, 3, 1),
                                                             bold});
        const QTextCharFormat first = formatAt(f.box(), 1);
        QCOMPARE(first.fontFamily(), QStringLiteral("Cambria"));
        QCOMPARE(first.fontPointSize(), 18.0);
        QCOMPARE(first.foreground().color(), QColor(Qt::red));
        QCOMPARE(formatAt(f.box(), 4).fontFamily(), QStringLiteral("cambria math"));

        const QTextCharFormat last = formatAt(f.box(), 6);
        QCOMPARE(last.fontFamily(), QStringLiteral("Arial"));
        QCOMPARE(last.fontPointSize(), 27.0);
        QCOMPARE(last.foreground().color(), QColor(Qt::blue));
        QVERIFY(last.fontWeight() <= QFont::Normal);
        QVERIFY(!last.fontItalic());
    }

    void laterRunsWinAndRunsOutsideTheTextAreClipped()
    {
        EntryFixture f;
        f.bar->setJTFormattedText(QStringLiteral("abcd"), {run(QStringLiteral("Arial"), 20, Qt::red, 0, 4),
                                                           run(QStringLiteral("Arial"), 20, Qt::green, 2, 100),
                                                           run(QStringLiteral("Arial"), 20, Qt::blue, -5, 6),
                                                           run(QStringLiteral("Arial"), 20, Qt::yellow, 9, 3),
                                                           run(QStringLiteral("Arial"), 20, Qt::cyan, 1, -2)});
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("abcd"));
        QCOMPARE(formatAt(f.box(), 1).foreground().color(), QColor(Qt::blue));
        QCOMPARE(formatAt(f.box(), 2).foreground().color(), QColor(Qt::red));
        QCOMPARE(formatAt(f.box(), 3).foreground().color(), QColor(Qt::green));
        QCOMPARE(formatAt(f.box(), 4).foreground().color(), QColor(Qt::green));
    }

    void connectionTargetsSetTheFontControls()
    {
        QSettings().setValue(QStringLiteral("Transient/LastFont"), QFont(QStringLiteral("Arial"), 12));
        EntryFixture f;
        const Ui_JTEEntryButtonBar& ui = f.bar->ui;
        QTest::keyClicks(f.box(), QStringLiteral("ab"));
        f.box()->selectAll();

        f.bar->setupForConnection(7);
        QVERIFY(ui.FontName->isEnabled());
        QCOMPARE(f.bar->currentFont(), QStringLiteral("Arial"));
        f.bar->setupForConnection(1);
        QVERIFY(!ui.FontName->isEnabled());
        QVERIFY(ui.FontSize->isEnabled());
        QVERIFY(ui.FontColor->isEnabled());
        QCOMPARE(f.bar->currentFont(), QStringLiteral("Cambria"));
        QCOMPARE(formatAt(f.box(), 1).fontFamily(), QStringLiteral("Cambria"));
        QCOMPARE(QSettings().value(QStringLiteral("Transient/LastFont")).value<QFont>().family(),
                 QStringLiteral("Cambria"));

        f.bar->setupForConnection(3);
        QVERIFY(!ui.FontName->isEnabled());
        QCOMPARE(f.bar->currentFont(), QStringLiteral("Cambria"));
        f.bar->setupForConnection(0);
        QVERIFY(ui.FontName->isEnabled());

        f.bar->setupForConnection(6);
        QVERIFY(!ui.FontName->isEnabled());
        QVERIFY(!ui.FontSize->isEnabled());
        QVERIFY(!ui.FontColor->isEnabled());
        f.bar->setupForConnection(9);
        QVERIFY(!ui.FontName->isEnabled());
        QVERIFY(ui.FontSize->isEnabled());
        QVERIFY(ui.FontColor->isEnabled());
    }

    void startFont_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("styleSheet");
        for (const QString& locale : JTTest::testLocales()) {
            QTest::newRow(qPrintable(locale + " 10")) << locale << 10.0 << "font: 15pt \"Arial\";";
            QTest::newRow(qPrintable(locale + " 11")) << locale << 11.0 << "font: 16.5pt \"Arial\";";
            QTest::newRow(qPrintable(locale + " 0")) << locale << 0.0 << "font: 12pt \"Arial\";";
            QTest::newRow(qPrintable(locale + " -4")) << locale << -4.0 << "font: 12pt \"Arial\";";
        }
    }

    void startFont()
    {
        QFETCH(QString, locale);
        QFETCH(double, size);
        QFETCH(QString, styleSheet);
        JTTest::ScopedLocale scoped(locale);
        EntryFixture f;
        const QFont typing = f.bar->currentTextEditorFont();
        f.bar->setStartFont(QStringLiteral("Arial"), size);
        QCOMPARE(f.box()->styleSheet(), styleSheet);
        QCOMPARE(f.box()->document()->defaultStyleSheet(), styleSheet);
        QCOMPARE(f.box()->document()->defaultFont().family(), QStringLiteral("Arial"));
        QCOMPARE(f.bar->currentTextEditorFont(), typing);

        // The imported text takes the start font where no run says otherwise.
        f.bar->setJTFormattedText(QStringLiteral("x"), {});
        QCOMPARE(formatAt(f.box(), 1).fontFamily(), QStringLiteral("Arial"));
    }
};

JT_TEST_MAIN(TestEntryImport)
#include "tst_entryimport.moc"
