#include "damagedstreams.h"
#include "jttest.h"

#include "foundation/jtsettingsfilecheck.h"

#include <QFile>
#include <QFont>
#include <QSettings>
#include <QTemporaryDir>

// Damaged pens and brushes in an INI settings file are found in every form
// Qt's reader decodes and emptied before Qt reads them; everything Qt wrote
// itself is left as it is.
class TestSettingsFileCheck : public QObject
{
    Q_OBJECT

private slots:
    void damagedValuesAreEmptied_data();
    void damagedValuesAreEmptied();
    void valuesQtWroteAreKept();
    void missingFileIsLeftAlone();
};

namespace {

QByteArray damagedPenValue()
{
    QByteArray bytes = JTTest::settingsVariantBytes(JTTest::StoredPenType, JTTest::dashedPen());
    JTTest::raiseDashCount(bytes);
    return JTTest::iniVariant(bytes);
}

QByteArray damagedBrushValue()
{
    QByteArray bytes = JTTest::settingsVariantBytes(JTTest::StoredBrushType, JTTest::gradientBrush());
    JTTest::raiseStopCount(bytes);
    return JTTest::iniVariant(bytes);
}

QByteArray damagedColorValue()
{
    QByteArray bytes = JTTest::settingsVariantBytes(JTTest::StoredColorType, QColor(Qt::darkRed));
    JTTest::spoilColorSpec(bytes, Qt::darkRed);
    return JTTest::iniVariant(bytes);
}

QString writeFile(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return QString();
    return path;
}

} // namespace

void TestSettingsFileCheck::damagedValuesAreEmptied_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QByteArray>("repaired");
    QTest::addColumn<QString>("key");

    const QByteArray pen = damagedPenValue();
    QTest::newRow("plain") << "[G]\nPen=" + pen + "\nOther=5\n" << QByteArray("[G]\nPen=\nOther=5\n") << "Pen";
    QTest::newRow("quoted") << "[G]\nPen=\"" + pen + "\"\nOther=5\n" << QByteArray("[G]\nPen=\nOther=5\n")
                            << "Pen";
    QTest::newRow("spaces around") << "[G]\nPen =  " + pen + "  \nOther=5\n"
                                   << QByteArray("[G]\nPen =\nOther=5\n") << "Pen";
    QTest::newRow("in a list") << "[G]\nPen=a, " + pen + "\nOther=5\n" << QByteArray("[G]\nPen=\nOther=5\n")
                               << "Pen";
    QTest::newRow("line ends CRLF") << "[G]\r\nPen=" + pen + "\r\nOther=5\r\n"
                                    << QByteArray("[G]\r\nPen=\r\nOther=5\r\n") << "Pen";
    QTest::newRow("byte-order mark") << "\xef\xbb\xbf[G]\nPen=" + pen + "\nOther=5\n"
                                     << QByteArray("\xef\xbb\xbf[G]\nPen=\nOther=5\n") << "Pen";
    QTest::newRow("after a comment") << "; note\n[G]\nOther=5\nPen=" + pen
                                     << QByteArray("; note\n[G]\nOther=5\nPen=") << "Pen";
    QTest::newRow("brush") << "[G]\nOther=5\nFill=" + damagedBrushValue() + "\n"
                           << QByteArray("[G]\nOther=5\nFill=\n") << "Fill";
    QTest::newRow("colour") << "[G]\nOther=5\nInk=" + damagedColorValue() + "\n"
                            << QByteArray("[G]\nOther=5\nInk=\n") << "Ink";
}

void TestSettingsFileCheck::damagedValuesAreEmptied()
{
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, repaired);
    QFETCH(QString, key);

    QTemporaryDir dir;
    const QString path = writeFile(dir, ini);
    QVERIFY(!path.isEmpty());
    QCOMPARE(repairSettingsFile(path), QStringList{ key });
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), repaired);

    // Qt reads the whole repaired file; the emptied value reads as the
    // default pen.
    QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(settings.value("G/Other").toInt(), 5);
    QCOMPARE(settings.value("G/" + key).value<QPen>(), QPen());
}

void TestSettingsFileCheck::valuesQtWroteAreKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("written.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("G/Pen", QPen(Qt::red, 0.75));
        settings.setValue("G/Dashed", JTTest::dashedPen());
        settings.setValue("G/Gradient", JTTest::gradientBrush());
        settings.setValue("G/GradientPen", QPen(JTTest::gradientBrush(), 2));
        settings.setValue("G/Colours", QVariantList{ QColor(Qt::red), QColor(), QColor::fromHsl(10, 20, 30) });
        settings.setValue("G/Colour", QColor::fromCmyk(1, 2, 3, 4));
        settings.setValue("G/Font", QFont(QStringLiteral("Times New Roman"), 12));
        settings.setValue("G/List", QStringList{ "a, b", "@Variant(x)", "\"q\"", "back\\slash" });
        settings.setValue("G/Mixed", QVariantList{ QPen(Qt::blue), 3, QStringLiteral("t") });
        settings.setValue("Other/Text", QStringLiteral("  @Variant( with spaces ) ; and more"));
        settings.setValue("Other/Bytes", QByteArray("\0\x01\xff,\"", 5));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ini = file.readAll();
    QStringList keys;
    QCOMPARE(withDamagedValuesEmptied(ini, &keys), ini);
    QVERIFY(keys.isEmpty());
}

void TestSettingsFileCheck::missingFileIsLeftAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("absent.ini"));
    QVERIFY(repairSettingsFile(path).isEmpty());
    QVERIFY(!QFile::exists(path));
}

JT_TEST_MAIN(TestSettingsFileCheck)
#include "tst_settingsfilecheck.moc"
