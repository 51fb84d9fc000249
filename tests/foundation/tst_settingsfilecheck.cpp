#include "damagedstreams.h"
#include "jttest.h"

#include "foundation/jtsettingsfilecheck.h"

#include <QBitArray>
#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QPolygon>
#include <QSettings>
#include <QSizeF>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>

Q_DECLARE_METATYPE(SettingsValueUse)

// Every "@Variant(...)" value of an INI settings file is checked before Qt
// reads it, whatever its group and however deep it sits in lists and maps:
// a damaged value loses its key and Qt reads and rewrites the rest; a whole
// value is left as it is, of the types the program stores and of any other.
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
    void wholeValuesAreKept_data();
    void wholeValuesAreKept();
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

// A list holding a polygon, a type the program does not read but whose
// form is known, then a damaged pen.
QByteArray damagedPenAfterAPolygon()
{
    QByteArray bytes = written(QVariantList{ QPolygon(QVector<QPoint>{ QPoint(1, 2) }),
                                             QVariant::fromValue(JTTest::dashedPen()) });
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

// How the check takes the value of `key` in the INI text.
SettingsValueUse useOf(const QByteArray& ini, const QString& key)
{
    SettingsValueUse use = SettingsValueUse::Read;
    for (const JTIni::Entry& entry : JTIni::entries(ini)) {
        if (entry.key == key)
            use = settingsValueUse(JTIni::unescapedValue(ini, entry.line.equals + 1, entry.line.end, nullptr));
    }
    return use;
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
        { "cut short", JTTest::settingsVariantBytes(JTTest::StoredPenType, JTTest::dashedPen()).left(20) },
        { "date cut short", written(QDate(2026, 12, 10)).left(6) },
        { "pen after a polygon in a list", damagedPenAfterAPolygon() },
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
    // Of a key given twice, the value read last counts: where that one is
    // damaged, every line of the key goes, so that the key reads as missing
    // in the file left as in the file before.
    QTest::newRow("key given twice, the later damaged") << "[G]\nPen=1\nOther=5\nPen=" + pen + "\n"
                                                        << QByteArray("[G]\nOther=5\n") << "G/Pen";
    QTest::newRow("key given twice, the earlier damaged") << "[G]\nPen=" + pen + "\nPen=1\n"
                                                          << QByteArray("[G]\nPen=1\n") << "G/Pen";
    QTest::newRow("key given twice, in a group that comes back")
        << "[G]\nPen=1\n[H]\nOther=5\n[G]\nPen=" + pen + "\n" << QByteArray("[G]\n[H]\nOther=5\n[G]\n")
        << "G/Pen";
    // Qt reads the groups in the order of their names: the value of the
    // group "G\a" is read after that of the key "a\b" of the group "G",
    // whichever stands first in the file.
    QTest::newRow("key given twice, in a group's name") << "[G\\a]\nb=1\n[G]\na\\b=" + pen + "\n"
                                                        << QByteArray("[G\\a]\nb=1\n[G]\n") << "G/a\\b";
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

// However a value is written, the check sees a binary form exactly where
// Qt's reader decodes one. The value inside is a whole brush, which Qt
// reads without harm, so Qt can be asked, and which the check keeps
// without reading it.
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

    QCOMPARE(useOf(ini, QStringLiteral("G/Value")), decoded ? SettingsValueUse::Kept : SettingsValueUse::Read);
    QCOMPARE(withDamagedValuesDropped(ini), ini);
}

// Values as Qt writes them: the program reads those of the types it
// stores and dates, and keeps every other whole one without reading it.
void TestSettingsFileCheck::wholeValuesAreKept_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<SettingsValueUse>("use");

    const SettingsValueUse read = SettingsValueUse::Read;
    const SettingsValueUse kept = SettingsValueUse::Kept;
    const QDate date(2026, 12, 10);
    QTest::newRow("pen") << QVariant(QPen(Qt::red, 0.75)) << read;
    QTest::newRow("dashed pen") << QVariant(JTTest::dashedPen()) << read;
    QTest::newRow("pen of a gradient") << QVariant(QPen(JTTest::gradientBrush(), 2)) << read;
    QTest::newRow("colours") << QVariant(QVariantList{ QColor(Qt::red), QColor(), QColor::fromHsl(10, 20, 30) })
                             << read;
    QTest::newRow("colour") << QVariant(QColor::fromCmyk(1, 2, 3, 4)) << read;
    QTest::newRow("font") << QVariant(QFont(QStringLiteral("Times New Roman"), 12)) << read;
    QTest::newRow("texts") << QVariant(QStringList{ "a, b", "@Variant(x)", "\"q\"", "back\\slash" }) << read;
    QTest::newRow("one colour") << QVariant(QVariantList{ QColor(Qt::green) }) << read;
    QTest::newRow("nested") << QVariant(QVariantList{ QVariantMap{ { "k", QVariantList{ QFont(), 2.5, true } } },
                                                      QVariant() })
                            << read;
    QTest::newRow("every stored type") << QVariant(QVariantList{ QVariantList{
        1u, qint64(2), quint64(3), QByteArray("\0b", 2), QStringList{ "s" }, QString() } })
                                       << read;
    QTest::newRow("deep") << nestedLists(12) << read;
    QTest::newRow("text") << QVariant(QStringLiteral("  @Variant( with spaces ) ; and more")) << read;
    QTest::newRow("bytes") << QVariant(QByteArray("\0\x01\xff,\"", 5)) << read;
    QTest::newRow("date") << QVariant(date) << read;
    QTest::newRow("list holding a date") << QVariant(QVariantList{ date, 3 }) << read;
    QTest::newRow("map holding a date") << QVariant(QVariantMap{ { "d", date } }) << read;

    QTest::newRow("time") << QVariant(QTime(12, 30)) << kept;
    QTest::newRow("date-time") << QVariant(QDateTime(date, QTime(12, 30))) << kept;
    QTest::newRow("date-time in UTC") << QVariant(QDateTime(date, QTime(12, 30), Qt::UTC)) << kept;
    QTest::newRow("date-time with an offset") << QVariant(QDateTime(date, QTime(12, 30), Qt::OffsetFromUTC, 3600))
                                              << kept;
    QTest::newRow("date-time in a time zone")
        << QVariant(QDateTime(date, QTime(12, 30), QTimeZone(QByteArrayLiteral("Pacific/Auckland")))) << kept;
    QTest::newRow("map holding a time") << QVariant(QVariantMap{ { "a", QTime(1, 2) }, { "b", 1 } }) << kept;
    QTest::newRow("brush") << QVariant(JTTest::gradientBrush()) << kept;
    QTest::newRow("list holding a brush") << QVariant(QVariantList{ QBrush(Qt::red) }) << kept;
    QTest::newRow("polygon") << QVariant(QPolygon(QVector<QPoint>{ QPoint(1, 2) })) << kept;
    QTest::newRow("user type") << QVariant(QPolygonF(QVector<QPointF>{ QPointF(1, 2) })) << kept;
    QTest::newRow("address") << QVariant(QUrl(QStringLiteral("https://example.org/a b"))) << kept;
    QTest::newRow("geometry") << QVariant(QVariantList{ QRectF(1, 2, 3, 4), QSizeF(1, 2), QPointF(3, 4),
                                                        QLine(1, 2, 3, 4), QLineF(1, 2, 3, 4) })
                              << kept;
    QTest::newRow("character") << QVariant(QChar(0x4e2d)) << kept;
    QTest::newRow("bits") << QVariant(QBitArray(11, true)) << kept;
    QTest::newRow("hash") << QVariant(QVariantHash{ { "k", 1 } }) << kept;
    QTest::newRow("picture") << QVariant(QImage(2, 2, QImage::Format_RGB32)) << kept;
    QTest::newRow("locale") << QVariant(QLocale(QLocale::German)) << kept;
}

void TestSettingsFileCheck::wholeValuesAreKept()
{
    QFETCH(QVariant, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("written.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("G/Value"), value);
        settings.setValue(QStringLiteral("G/After"), 2);
    }
    const QByteArray ini = contentsOf(path);
    QTEST(useOf(ini, QStringLiteral("G/Value")), "use");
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
