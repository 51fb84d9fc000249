// Office Math whose runs name a list of font families, imported on the
// return to the editor, typed over or cleared and typed again, and copied
// as Office Math once more: each run names one family that the editor has,
// in the text box's HTML (which the equation reads and a document keeps) and
// in the copy. A document that holds such a list is read with one family.

#include "jttest.h"
#include "startedwindow.h"

#include "shell/document/jtedocumentfile.h"
#include "shell/jtequationcollection.h"

#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// The font-family values of the styles of an HTML text, without their
// outer quotes, each once, sorted.
QStringList familiesIn(const QString& html)
{
    static const QRegularExpression value(QStringLiteral("font-family:\\s*['\"]?([^;\"]*?)['\"]?;"));
    QStringList families;
    for (auto match = value.globalMatch(html); match.hasNext();)
        families << match.next().captured(1);
    families.removeDuplicates();
    families.sort();
    return families;
}

QString copiedOfficeMath()
{
    return QApplication::clipboard()->mimeData()->html();
}

// A document of one equation whose text the box wrote in the list of
// families.
bool writeDocumentInFamilies(const QString& path, const QStringList& families)
{
    QTextDocument box;
    QTextCharFormat format;
    format.setFontFamilies(families);
    QTextCursor(&box).insertText(QStringLiteral("x+1"), format);
    JTEDocumentContents contents;
    contents.equations.resize(1);
    contents.equations.front().html = box.toHtml();
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && JTEDocumentFile::write(file, contents);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Text as a document file stores it (UTF-16, big-endian).
QByteArray storedText(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    return bytes;
}

// The selected equation copied as a picture and as Office Math.
struct Copies {
    QImage picture;
    QString officeMath;
};

Copies copiesOf(JTEquationWindow& window)
{
    window.equationDocument()->repaint();
    window.actions.editCopy->trigger();
    const QImage picture = QApplication::clipboard()->image();
    window.commands.copyAsOMML->trigger();
    return {picture, copiedOfficeMath()};
}

} // namespace

class TestImportedFonts : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings().clear();
        QApplication::clipboard()->clear();
    }

    void retypedImportKeepsOneFamily_data()
    {
        QTest::addColumn<bool>("clearedFirst");
        QTest::addColumn<QString>("family");
        QTest::newRow("typed over") << false << "Times New Roman";
        QTest::newRow("cleared and typed in the box's font") << true << "Cambria";
    }

    void retypedImportKeepsOneFamily()
    {
        QFETCH(bool, clearedFirst);
        QFETCH(QString, family);
        // Imported text takes the standard font where its runs say nothing;
        // the box types in Cambria.
        QSettings().setValue(QStringLiteral("Default Equation Options/Font"), QFont(QStringLiteral("Times New Roman")));
        qint64 now = 0;
        StartedWindow window;
        window.focusReturn = JTFocusReturn([&now] { return now; });
        window.create();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
        QTextEdit* box = window.equationDocument()->textEdit();

        // The editor's own copy, as a word processor gives it back with a
        // list of families.
        QTest::keyClicks(box, QStringLiteral("x+1"));
        window.equationDocument()->repaint();
        window.commands.copyAsOMML->trigger();
        QString html = copiedOfficeMath();
        QCOMPARE(familiesIn(html), QStringList(QStringLiteral("Cambria")));
        html.remove(QStringLiteral("<tarvik>"));
        html.replace(QStringLiteral("font-family:\"Cambria\";"),
                     QStringLiteral("font-family:\"No Such Family\",\"Times New Roman\",serif;"));
        auto data = new QMimeData;
        data->setHtml(html);
        QApplication::clipboard()->setMimeData(data);

        window.focusChanged(box, nullptr);
        now += 2000;
        window.focusChanged(nullptr, box);
        QCOMPARE(box->toPlainText(), QStringLiteral("x+1"));
        // The box's own font is Cambria.
        QCOMPARE(familiesIn(box->toHtml()),
                 QStringList({QStringLiteral("Cambria"), QStringLiteral("Times New Roman")}));

        box->selectAll();
        if (clearedFirst)
            QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("y+2"));
        window.equationDocument()->repaint();
        QStringList inBox = {QStringLiteral("Cambria"), family};
        inBox.removeDuplicates();
        QCOMPARE(familiesIn(box->toHtml()), inBox);
        window.commands.copyAsOMML->trigger();
        QCOMPARE(familiesIn(copiedOfficeMath()), QStringList(family));
    }

    // A document whose text the box wrote in a list of families, as it did
    // before, is drawn and copied in one family of it, as the document that
    // names that family alone is. The file stays as it was until it is
    // saved, which writes the one family.
    void documentWithAFamilyListReadsOneFamily()
    {
        QTemporaryDir folder;
        const QString listed = folder.filePath(QStringLiteral("listed.jte"));
        const QString single = folder.filePath(QStringLiteral("single.jte"));
        QVERIFY(writeDocumentInFamilies(listed, {QStringLiteral("Times New Roman"), QStringLiteral("Cambria")}));
        QVERIFY(writeDocumentInFamilies(single, {QStringLiteral("Times New Roman")}));
        const QByteArray stored = fileBytes(listed);
        QVERIFY(stored.contains(storedText(QStringLiteral("'Times New Roman','Cambria'"))));
        StartedWindow window;
        window.create();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));

        QVERIFY(window.fileCommands.loadFile(single));
        const Copies alone = copiesOf(window);
        QVERIFY(window.fileCommands.loadFile(listed));
        const Copies fromList = copiesOf(window);
        QCOMPARE(familiesIn(fromList.officeMath), QStringList(QStringLiteral("Times New Roman")));
        QVERIFY(!fromList.picture.isNull());
        QCOMPARE(fromList.picture, alone.picture);
        QCOMPARE(fileBytes(listed), stored);

        QVERIFY(window.fileCommands.fileSave());
        const QByteArray saved = fileBytes(listed);
        QVERIFY(saved.contains(storedText(QStringLiteral("font-family:'Times New Roman';"))));
        QVERIFY(!saved.contains(storedText(QStringLiteral("','"))));
    }
};

JT_TEST_MAIN(TestImportedFonts)
#include "tst_importedfonts.moc"
