#include "damagedstreams.h"
#include "jttest.h"

#include "foundation/jtsettingsfilecheck.h"

#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QPolygon>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

// Every "@Variant(...)" value of an INI settings file is checked before Qt
// reads it, whatever its group and however deep it sits in lists and maps:
// a damaged value, or one of a type the program never stores, loses its key
// and Qt reads and rewrites the rest; everything the program stores itself
// is left as it is.
class TestSettingsFileCheck : public QObject
{
    Q_OBJECT

private slots:
    void damagedValuesAreDropped_data();
    void damagedValuesAreDropped();
    void droppingKeepsTheFileForm_data();
    void droppingKeepsTheFileForm();
    void valuesAreSeenAsQtReadsThem_data();
    void valuesAreSeenAsQtReadsThem();
    void valuesTheProgramStoresAreKept();
    void missingFileIsLeftAlone();
};

namespace {

// A count no value of a few bytes can hold.
QByteArray raisedCount()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << JTTest::RaisedCount;
    return bytes;
}

// The variant as a settings file holds it.
QByteArray written(const QVariant& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << value;
    return bytes;
}

// The variant as a settings file holds it, with the 32-bit count or length
// that begins the value (after its type number) raised past the bytes that
// follow.
QByteArray withFirstCountRaised(const QVariant& value)
{
    QByteArray bytes = written(value);
    bytes.replace(4, 4, raisedCount());
    return bytes;
}

QByteArray damagedPen()
{
    QByteArray bytes = JTTest::settingsVariantBytes(JTTest::StoredPenType, JTTest::dashedPen());
    JTTest::raiseDashCount(bytes);
    return bytes;
}

QByteArray damagedBrush()
{
    QByteArray bytes = JTTest::settingsVariantBytes(JTTest::StoredBrushType, JTTest::gradientBrush());
    JTTest::raiseStopCount(bytes);
    return bytes;
}

QByteArray damagedColor()
{
    QByteArray bytes = JTTest::settingsVariantBytes(JTTest::StoredColorType, QColor(Qt::darkRed));
    JTTest::spoilColorSpec(bytes, Qt::darkRed);
    return bytes;
}

// A list holding a map whose value is a list holding a pen whose dash
// count is raised.
QByteArray damagedNestedPen()
{
    const QVariantMap map{ { QStringLiteral("k"), QVariantList{ QVariant::fromValue(JTTest::dashedPen()) } } };
    QByteArray bytes = written(QVariantList{ map });
    JTTest::raiseDashCount(bytes);
    return bytes;
}

QVariant nestedLists(int depth)
{
    QVariant value(1);
    for (int i = 0; i < depth; ++i)
        value = QVariantList{ value };
    return value;
}

QString writeFile(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return QString();
    return path;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestSettingsFileCheck::damagedValuesAreDropped_data()
{
    QTest::addColumn<QByteArray>("group");
    // The value as the file holds it.
    QTest::addColumn<QByteArray>("text");

    const QList<QPair<const char*, QByteArray>> values = {
        { "pen", damagedPen() },
        { "brush", damagedBrush() },
        { "colour", damagedColor() },
        { "font", withFirstCountRaised(QFont(QStringLiteral("Times New Roman"), 12)) }, // the family's length
        { "polygon", withFirstCountRaised(QPolygon(QVector<QPoint>{ QPoint(1, 2) })) },
        { "string list", withFirstCountRaised(QStringList{ QStringLiteral("a") }) },
        { "byte array", withFirstCountRaised(QByteArray("abc")) },
        { "list", withFirstCountRaised(QVariantList{ 1, 2 }) },
        { "map", withFirstCountRaised(QVariantMap{ { QStringLiteral("k"), 1 } }) },
        { "nested", damagedNestedPen() },
        { "nested too deep", written(nestedLists(40)) },
        // Whole, but of types the program never stores.
        { "whole brush", JTTest::settingsVariantBytes(JTTest::StoredBrushType, JTTest::gradientBrush()) },
        { "whole polygon", written(QPolygon(QVector<QPoint>{ QPoint(1, 2) })) },
        { "user type", written(QPolygonF(QVector<QPointF>{ QPointF(1, 2) })) },
        { "list holding a brush", written(QVariantList{ QBrush(Qt::red) }) },
        { "cut short", JTTest::settingsVariantBytes(JTTest::StoredPenType, JTTest::dashedPen()).left(20) },
    };
    const QList<QPair<const char*, QByteArray>> groups = {
        { "read by the program", "Default%20Equation%20Options" }, { "never read", "Elsewhere" } };
    for (const auto& value : values) {
        for (const auto& group : groups)
            QTest::addRow("%s, group %s", value.first, group.first) << group.second << JTTest::iniVariant(value.second);
    }
    // A string list of 2^31 - 1 entries, which aborts Qt's reader: as a
    // date-time, read by the same reader, and split into quoted pieces.
    const QList<QPair<const char*, QByteArray>> texts = {
        { "date-time", R"ini(@DateTime(\0\0\0\v\0\x7f\xff\xff\xff))ini" },
        { "quoted pieces", R"ini("@Var" "iant(\0\0\0\v\x7f\xff\xff\xff)")ini" },
        { "quoted pieces with a tab, in a list", "a, \"@Var\"\t\"iant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\"" },
    };
    for (const auto& text : texts)
        QTest::addRow("%s", text.first) << QByteArray("Elsewhere") << text.second;
}

void TestSettingsFileCheck::damagedValuesAreDropped()
{
    QFETCH(QByteArray, group);
    QFETCH(QByteArray, text);

    QTemporaryDir dir;
    const QString path = writeFile(dir, "[" + group + "]\nBefore=1\nValue=" + text + "\nAfter=2\n\n[Other]\nText=t\n");
    QVERIFY(!path.isEmpty());
    QCOMPARE(repairSettingsFile(path), QStringList{ group + "/Value" });
    QCOMPARE(contentsOf(path), "[" + group + "]\nBefore=1\nAfter=2\n\n[Other]\nText=t\n");

    // Qt reads every value of the repaired file and writes it back whole.
    QSettings settings(path, QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        settings.value(key);
    QCOMPARE(settings.value(QStringLiteral("Other/Text")).toString(), QStringLiteral("t"));
    settings.setValue(QStringLiteral("Other/Written"), 3);
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
    QSettings reread(path, QSettings::IniFormat);
    reread.beginGroup(QUrl::fromPercentEncoding(group));
    QCOMPARE(reread.childKeys(), (QStringList{ QStringLiteral("After"), QStringLiteral("Before") }));
}

void TestSettingsFileCheck::droppingKeepsTheFileForm_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QByteArray>("repaired");
    QTest::addColumn<QString>("key");

    const QByteArray pen = JTTest::iniVariant(damagedPen());
    QTest::newRow("quoted") << "[G]\nPen=\"" + pen + "\"\nOther=5\n" << QByteArray("[G]\nOther=5\n") << "G/Pen";
    QTest::newRow("spaces around") << "[G]\n  Pen =  " + pen + "  \nOther=5\n" << QByteArray("[G]\n  Other=5\n")
                                   << "G/Pen";
    QTest::newRow("in a list") << "[G]\nPen=a, " + pen + "\nOther=5\n" << QByteArray("[G]\nOther=5\n") << "G/Pen";
    QTest::newRow("line ends CRLF") << "[G]\r\nPen=" + pen + "\r\nOther=5\r\n" << QByteArray("[G]\r\nOther=5\r\n")
                                    << "G/Pen";
    QTest::newRow("byte-order mark") << "\xef\xbb\xbf[G]\nPen=" + pen + "\nOther=5\n"
                                     << QByteArray("\xef\xbb\xbf[G]\nOther=5\n") << "G/Pen";
    QTest::newRow("last line, after a comment") << "; note\n[G]\nOther=5\nPen=" + pen
                                                << QByteArray("; note\n[G]\nOther=5\n") << "G/Pen";
    QTest::newRow("comment after the value") << "[G]\nPen=" + pen + " ; note\nOther=5\n"
                                             << QByteArray("[G]\n; note\nOther=5\n") << "G/Pen";
    QTest::newRow("before any group") << "Pen=" + pen + "\n[G]\nOther=5\n" << QByteArray("[G]\nOther=5\n") << "Pen";
    // Raw bytes in a variant, one character each to a reader of UTF-8 and
    // two to a reader of Latin-1: the 16-byte text ends early for one of
    // them, and the next element is a string list of 2^31 - 1 entries. Qt
    // never writes such a byte there, so the value goes, whatever the file
    // is read as.
    const QByteArray rawBytes = R"ini(@Variant(\0\0\0\t\0\0\0\x2\0\0\0\n\0\0\0\x10)ini"
        + QByteArray("\xc2\x80").repeated(8) + R"ini(\0\0\0\v\x7f\xff\xff\xff\0\0\0\0\0\0\0\0))ini";
    QTest::newRow("raw bytes in a variant, after a byte-order mark")
        << "\xef\xbb\xbf[G]\nFoo=" + rawBytes + "\nOther=5\n" << QByteArray("\xef\xbb\xbf[G]\nOther=5\n") << "G/Foo";
    QTest::newRow("first key after a byte-order mark") << "\xef\xbb\xbf Pen=" + pen + "\nOther=5\n"
                                                       << QByteArray("\xef\xbb\xbf \nOther=5\n") << "Pen";
    QTest::newRow("raw bytes in a variant, in a list") << "[G]\nFoo=a, " + rawBytes + "\nOther=5\n"
                                                       << QByteArray("[G]\nOther=5\n") << "G/Foo";
    // A mark that begins a later line stays inside the file, where it is
    // part of a key; at the file's start it would make the file UTF-8.
    QTest::newRow("byte-order mark inside the file") << "Pen=" + pen + "\n\xef\xbb\xbfOther=5\n"
                                                     << QByteArray("\n\xef\xbb\xbfOther=5\n") << "Pen";
}

void TestSettingsFileCheck::droppingKeepsTheFileForm()
{
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, repaired);
    QFETCH(QString, key);

    QStringList keys;
    QCOMPARE(withDamagedValuesDropped(ini, &keys), repaired);
    QCOMPARE(keys, QStringList{ key });
    // A second repair finds nothing more.
    QCOMPARE(withDamagedValuesDropped(repaired), repaired);
}

// However a value is written, the check drops it exactly when Qt's reader
// decodes it from binary. The value inside is a whole brush, a type the
// program never stores, which Qt reads without harm, so Qt can be asked.
void TestSettingsFileCheck::valuesAreSeenAsQtReadsThem_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("decoded");

    const QByteArray variant = JTTest::iniVariant(JTTest::settingsVariantBytes(JTTest::StoredBrushType, JTTest::gradientBrush()));
    const QByteArray afterVar = variant.mid(int(qstrlen("@Var")));
    const QByteArray escapes = variant.mid(int(qstrlen("@Variant(")));
    QByteArray dateTime;
    {
        QDataStream out(&dateTime, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_6);
        out << QVariant(QDateTime(QDate(2026, 12, 15), QTime(12, 0)));
    }

    QTest::newRow("plain") << variant << true;
    QTest::newRow("quoted pieces") << "\"@Var\" \"" + afterVar + "\"" << true;
    QTest::newRow("quoted pieces, a tab between") << "\"@Var\"\t\"" + afterVar + "\"" << true;
    QTest::newRow("unquoted, then quoted") << "@Var\"" + afterVar + "\"" << true;
    QTest::newRow("quoted, then escapes") << "\"@Variant(\"  " + escapes << true;
    QTest::newRow("a character escaped away") << "@\\qVar" + afterVar << true;
    QTest::newRow("an escaped line break") << "@Var\\\n" + afterVar << true;
    QTest::newRow("@ in hexadecimal") << "\\x40" + variant.mid(1) << true;
    QTest::newRow("@ in octal") << "\\100" + variant.mid(1) << true;
    QTest::newRow("blanks around") << "  " + variant + " \t " << true;
    QTest::newRow("in a list, quoted pieces") << "a, \"@Var\" \"" + afterVar + "\"" << true;
    QTest::newRow("in a list after an escaped @") << "@@a, " + variant << true;
    QTest::newRow("whole date-time") << "@DateTime(" + JTTest::iniVariant(dateTime).mid(9) << true;
    QTest::newRow("something between quoted pieces") << "\"@Var\" x\"" + afterVar + "\"" << false;
    QTest::newRow("escaped blank at the end") << variant + "\\x20" << false;
    QTest::newRow("quoted blank at the end") << "\"" + variant + " \"" << false;
    QTest::newRow("escaped quote inside") << "\"@Var\\\"" + afterVar + "\"" << false;
    QTest::newRow("escaped @") << "@" + variant << false;
    QTest::newRow("list of escaped @") << QByteArray("@@a, @@b") << false;
}

void TestSettingsFileCheck::valuesAreSeenAsQtReadsThem()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, decoded);

    QTemporaryDir dir;
    const QByteArray ini = "[G]\nValue=" + text + "\nAfter=2\n";
    const QString path = writeFile(dir, ini);
    QVERIFY(!path.isEmpty());
    const QVariant read = QSettings(path, QSettings::IniFormat).value(QStringLiteral("G/Value"));
    const bool qtDecoded = read.userType() != QMetaType::QString && read.userType() != QMetaType::QStringList;
    QCOMPARE(qtDecoded, decoded);

    QStringList keys;
    const QByteArray repaired = withDamagedValuesDropped(ini, &keys);
    QCOMPARE(keys, decoded ? QStringList{ QStringLiteral("G/Value") } : QStringList());
    QCOMPARE(repaired, decoded ? QByteArray("[G]\nAfter=2\n") : ini);
}

void TestSettingsFileCheck::valuesTheProgramStoresAreKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("written.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("G/Pen", QPen(Qt::red, 0.75));
        settings.setValue("G/Dashed", JTTest::dashedPen());
        settings.setValue("G/GradientPen", QPen(JTTest::gradientBrush(), 2));
        settings.setValue("G/Colours", QVariantList{ QColor(Qt::red), QColor(), QColor::fromHsl(10, 20, 30) });
        settings.setValue("G/Colour", QColor::fromCmyk(1, 2, 3, 4));
        settings.setValue("G/Font", QFont(QStringLiteral("Times New Roman"), 12));
        settings.setValue("G/List", QStringList{ "a, b", "@Variant(x)", "\"q\"", "back\\slash" });
        settings.setValue("G/Mixed", QVariantList{ QPen(Qt::blue), 3, QStringLiteral("t") });
        settings.setValue("G/OneColour", QVariantList{ QColor(Qt::green) });
        settings.setValue("G/Nested",
                          QVariantList{ QVariantMap{ { "k", QVariantList{ QFont(), 2.5, true } } }, QVariant() });
        settings.setValue("G/Everything", QVariantList{ QVariantList{ 1u, qint64(2), quint64(3), QByteArray("\0b", 2),
                                                                      QStringList{ "s" }, QString() } });
        settings.setValue("G/Deep", nestedLists(12));
        settings.setValue("Other/Text", QStringLiteral("  @Variant( with spaces ) ; and more"));
        settings.setValue("Other/Bytes", QByteArray("\0\x01\xff,\"", 5));
    }
    const QByteArray ini = contentsOf(path);
    QVERIFY(ini.contains("@Variant("));
    QStringList keys;
    QCOMPARE(withDamagedValuesDropped(ini, &keys), ini);
    QVERIFY2(keys.isEmpty(), qPrintable(keys.join(QLatin1Char(' '))));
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
