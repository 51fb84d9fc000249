#include "damagedstreams.h"
#include "jttest.h"

#include "foundation/jtsettingsfilecheck.h"
#include "foundation/jtsettingsformat.h"

#include <QColor>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QPen>
#include <QPolygon>
#include <QRect>
#include <QTemporaryDir>
#include <QTimeZone>

// The program's settings format reads and writes Qt's INI syntax: a file
// that Qt wrote or a user edited reads as Qt's own INI reader reads it, and
// what the format writes is, byte for byte, what Qt's INI writer writes.
class TestSettingsFormat : public QObject
{
    Q_OBJECT

private slots:
    void readsAsQtReads_data();
    void readsAsQtReads();
    void writesAsQtWrites();
    void damagedValuesAreNotRead_data();
    void damagedValuesAreNotRead();
    void keyGivenTwiceReadsAsItsLastValue_data();
    void keyGivenTwiceReadsAsItsLastValue();
    void savesKeepWhatTheyDoNotRead();
    void savesKeepEveryKey_data();
    void savesKeepEveryKey();
    void filesKeepTheirNamesAndPlaces();

private:
    // Every file gets a name of its own: Qt keeps the files it has read,
    // whatever the format that read them.
    QString writeFile(const QByteArray& bytes);
    QTemporaryDir folder;
    int files = 0;
};

namespace {

// A value as its bytes, so that values of any type compare.
QByteArray streamed(const QVariant& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    return bytes;
}

// Every key of the file with its value, as the settings object reads them.
QMap<QString, QByteArray> everything(const QSettings& settings)
{
    QMap<QString, QByteArray> values;
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        values.insert(key, streamed(settings.value(key)));
    return values;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

} // namespace

QString TestSettingsFormat::writeFile(const QByteArray& bytes)
{
    const QString path = folder.filePath(QStringLiteral("settings%1.ini").arg(++files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestSettingsFormat::readsAsQtReads_data()
{
    QTest::addColumn<QByteArray>("ini");

    QTest::newRow("keys with blanks, groups") << QByteArray("[Default%20Equation%20Options]\n"
                                                            "General%20Font=Times New Roman\nSize=12\n"
                                                            "[BaseDoc]\nviewZoom=1.5\n");
    QTest::newRow("General groups") << QByteArray("[General]\nmainWindowState2=0\n[%General]\nx=1\n[general]\ny=2\n");
    QTest::newRow("no group, then a group") << QByteArray("A=1\n[G]\nB=2\n");
    QTest::newRow("lists") << QByteArray("[G]\nrecent=/a/b.jte, \"/c, d.jte\", @@e\nOne=\"a, b\"\n"
                                         "Empty=@Invalid()\nBlank=a, , b \nTrailing=a,\n");
    QTest::newRow("decoded list") << QByteArray("[G]\nL=@ByteArray(x), @@y, z, @Size(1 2)\n");
    QTest::newRow("marked forms") << QByteArray("[G]\nB=@ByteArray(a\\0b\\xff)\nR=@Rect(1 2 3 4)\nS=@Size(5 6)\n"
                                                "P=@Point(7 8)\nT=@String(x\\0y)\nA=@@at\nWrong=@Rect(1 2)\n"
                                                "Odd=@Size(1)2)\nI=@Invalid()\nU=@Unknown(1)\n");
    QTest::newRow("escapes and quotes")
        << QByteArray("[G]\nA=\"  padded  \"\nB=tab\\there\nC=\\x41\\102\\x4g\nD=line\\\ncontinued\n"
                      "E=  trailing \t \nF=\"x\" \t\"y\"\nG=semi\\;colon ; comment\nH=\"a=b;c\"\nI=\\q\\z\n"
                      "J=ends in \\x20\nK=ends in \\\nL=\\x\nM=quote\\\" \" inside\"\nN=\\x10000041\n");
    QTest::newRow("UTF-8 after a byte-order mark") << QByteArray("\xef\xbb\xbf[G\xc3\xa4]\nName=Gr\xc3\xbc\xc3\x9f"
                                                                 "e\nList=\xc3\xa4, \xc3\xb6\nK\xc3\xa4=1\n");
    QTest::newRow("keys before any group after a byte-order mark") << QByteArray("\xef\xbb\xbf" "A=1\n[G]\nB=2\n");
    QTest::newRow("Latin-1 without one") << QByteArray("[G]\nName=Gr\xfc\xdf" "e\nRaw=\xc3\xa4\n");
    QTest::newRow("comments, CR LF, blank lines")
        << QByteArray("; comment\r\n\r\n[G]\r\nA=1\r\n  ; more\r\nB = 2 \r\n\r\nC\t=\t3\n\rD=4\r");
    QTest::newRow("escaped keys") << QByteArray("[G]\n%U00E4x=1\na\\b=2\n%zz=3\n%4=4\nx%=5\n[G\\sub]\nc=3\n"
                                                "[%U4E2D]\nd=4\n");
    QTest::newRow("groups and keys given twice") << QByteArray("[G]\nA=1\n[H]\nB=2\n[G]\nA=3\nC=4\n[H]\nB=5\n");
    QTest::newRow("a key in a group's name") << QByteArray("[G]\na\\b=1\n[G\\a]\nb=2\n");
    QTest::newRow("section lines") << QByteArray("[G\nA=1\n[ H ]junk\nB=2\n[]\nC=3\n");
    QTest::newRow("lines without a value") << QByteArray("[G]\nA\nB=\n=C\n\"D=1\"\nE\"=\"=2\n");

    // What Qt writes of every kind of value the program stores (the format, as
// the settings check, leaves out values of other types).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("written.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("G/Pen", QPen(Qt::red, 0.75));
        settings.setValue("G/Dashed", JTTest::dashedPen());
        settings.setValue("G/Colours", QVariantList{ QColor(Qt::red), QColor(), QColor::fromHsl(10, 20, 30) });
        settings.setValue("G/Font", QFont(QStringLiteral("Times New Roman"), 12));
        settings.setValue("G/List", QStringList{ "a, b", "@Variant(x)", "\"q\"", "back\\slash", "" });
        settings.setValue("G/Map", QVariantMap{ { "k", QVariantList{ QFont(), 2.5, true } } });
        settings.setValue("G/Bytes", QByteArray("\0\x01\xff,\"", 5));
        settings.setValue("Other/Text", QStringLiteral("  @Variant( with spaces ) ; and more"));
        settings.setValue("Other/Rect", QRect(1, 2, 3, 4));
        settings.setValue("Updates/LastCheck", QDate(2026, 12, 10));
        settings.setValue("Updates/Dates", QVariantList{ QDate(2026, 1, 1), QVariantMap{ { "d", QDate(1, 2, 3) } } });
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTest::newRow("written by Qt") << file.readAll();
}

void TestSettingsFormat::readsAsQtReads()
{
    QFETCH(QByteArray, ini);

    const QString forQt = writeFile(ini);
    const QString forFormat = writeFile(ini);
    QVERIFY(!forQt.isEmpty() && !forFormat.isEmpty());
    const QMap<QString, QByteArray> expected = everything(QSettings(forQt, QSettings::IniFormat));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(everything(QSettings(forFormat, JTSettingsFormat::format())), expected);
}

void TestSettingsFormat::writesAsQtWrites()
{
    const QString blank = QStringLiteral("  lead, trail ");
    const QList<QPair<QString, QVariant>> values = {
        { "mainWindowState2", 4 },
        { "zoom", 1.5 },
        { "BaseDoc/interviewed", true },
        { "BaseDoc/recent", QStringList{ "/a/b.jte", "/c, d.jte", "@at", "" } },
        { "BaseDoc/none", QStringList() },
        { "BaseDoc/one", QStringList{ "x" } },
        { "BaseDoc/oneOfAny", QVariantList{ 3 } },
        { "BaseDoc/mixed", QVariantList{ QPen(Qt::blue), 3, QStringLiteral("t"), QByteArray("b") } },
        { "Default Equation Options/General Font", QFont(QStringLiteral("Times New Roman"), 12) },
        { "Default Equation Options/Colour", QColor::fromCmyk(1, 2, 3, 4) },
        { "Default Equation Options/Pen", JTTest::dashedPen() },
        { "G/texts", QStringList{ blank, "semi;", "eq=", "quote\"", "back\\slash", "tab\tnew\nline", "\x7f" "1" } },
        { "G/nul", QString::fromLatin1("a\0b", 3) },
        { "G/at", QStringLiteral("@at") },
        { "G/wide", QStringLiteral("\u00fcn\u00ef \u4e2d\u6587") },
        { "G/escaped digit", QString::fromLatin1("\x01" "1a") },
        { "G/bytes", QByteArray("\0\x01\xff,\"", 5) },
        { "G/geometry", QVariantList{ QRect(1, 2, 3, 4), QSize(5, 6), QPoint(7, 8) } },
        { "G/map", QVariantMap{ { "k", QVariantList{ QFont(), 2.5, true } } } },
        { "G/invalid", QVariant() },
        { "G/a/b", 1 },
        { "\u00e4/\u00fc", 2 },
        { "General/x", 3 },
    };
    QSettings::SettingsMap settings;
    for (const auto& value : values)
        settings.insert(value.first, value.second);
    const QByteArray written = JTSettingsFormat::iniTextOf(settings);

    // Qt keeps the order in which keys were set; set in the order the
    // format writes them, its file must be the same.
    QSettings::SettingsMap grouped;
    for (const auto& value : values) {
        const QString& key = value.first;
        grouped.insert(key.contains(QLatin1Char('/')) ? key.section(QLatin1Char('/'), 0, 0) + QLatin1Char('\x01')
                                                            + key.section(QLatin1Char('/'), 1)
                                                      : QLatin1Char('\x01') + key,
                       key);
    }
    const QString byQt = folder.filePath(QStringLiteral("byQt.ini"));
    {
        QSettings qt(byQt, QSettings::IniFormat);
        for (const QVariant& key : grouped)
            qt.setValue(key.toString(), settings.value(key.toString()));
    }
    QCOMPARE(written, contentsOf(byQt));

    // The format and Qt read back the same from it.
    const QString path = writeFile(written);
    const QMap<QString, QByteArray> expected = everything(QSettings(path, QSettings::IniFormat));
    QCOMPARE(everything(QSettings(writeFile(written), JTSettingsFormat::format())), expected);

    // Written through a settings object of the format.
    const QString throughSettings = folder.filePath(QStringLiteral("throughSettings.ini"));
    {
        QSettings format(throughSettings, JTSettingsFormat::format());
        for (const auto& value : values)
            format.setValue(value.first, value.second);
    }
    QCOMPARE(contentsOf(throughSettings), written);
}

void TestSettingsFormat::damagedValuesAreNotRead_data()
{
    QTest::addColumn<QByteArray>("value");

    QByteArray pen = JTTest::settingsVariantBytes(JTTest::StoredPenType, JTTest::dashedPen());
    JTTest::raiseDashCount(pen);
    QTest::newRow("pen, dash count raised") << JTTest::iniVariant(pen);
    QTest::newRow("date-time") << QByteArray(R"ini(@DateTime(\0\0\0\v\0\x7f\xff\xff\xff))ini");
    QTest::newRow("in a list") << "a, " + JTTest::iniVariant(pen);
    // Raw bytes that are one character each as UTF-8 and two as Latin-1,
    // so that the 16-byte text ends early for one reader and the next
    // element becomes a string list of 2^31 - 1 entries.
    QTest::newRow("raw bytes in a variant") << R"ini(@Variant(\0\0\0\t\0\0\0\x2\0\0\0\n\0\0\0\x10)ini"
            + QByteArray("\xc2\x80").repeated(8) + R"ini(\0\0\0\v\x7f\xff\xff\xff\0\0\0\0\0\0\0\0))ini";
}

void TestSettingsFormat::damagedValuesAreNotRead()
{
    QFETCH(QByteArray, value);

    for (const QByteArray& mark : { QByteArray(), QByteArray("\xef\xbb\xbf") }) {
        const QString path = writeFile(mark + "[Default%20Equation%20Options]\nBefore=1\nFoo=" + value
                                       + "\nAfter=2\n");
        QVERIFY(!path.isEmpty());
        const QSettings settings(path, JTSettingsFormat::format());
        QCOMPARE(settings.allKeys(), (QStringList{ QStringLiteral("Default Equation Options/After"),
                                                   QStringLiteral("Default Equation Options/Before") }));
    }
}

// Of a key given twice, the value read last counts, and where that one is
// not read the key reads as missing; Qt reads the file that the start's
// check repairs so.
void TestSettingsFormat::keyGivenTwiceReadsAsItsLastValue_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QVariant>("value");

    QByteArray pen = JTTest::settingsVariantBytes(JTTest::StoredPenType, JTTest::dashedPen());
    JTTest::raiseDashCount(pen);
    const QByteArray damaged = JTTest::iniVariant(pen);
    const QByteArray brush = JTTest::iniVariant(JTTest::settingsVariantBytes(JTTest::StoredBrushType,
                                                                             JTTest::gradientBrush()));
    QTest::newRow("later damaged") << "[G]\nA=1\nB=2\nA=" + damaged + "\n" << QVariant();
    QTest::newRow("earlier damaged") << "[G]\nA=" + damaged + "\nA=1\n" << QVariant("1");
    QTest::newRow("later in a group that comes back") << "[G]\nA=1\n[H]\nB=2\n[G]\nA=" + damaged + "\n"
                                                      << QVariant();
    QTest::newRow("later of a type not read") << "[G]\nA=1\nA=" + brush + "\n" << QVariant();
}

void TestSettingsFormat::keyGivenTwiceReadsAsItsLastValue()
{
    QFETCH(QByteArray, ini);
    QFETCH(QVariant, value);

    const QSettings format(writeFile(ini), JTSettingsFormat::format());
    QCOMPARE(format.value(QStringLiteral("G/A")), value);
    const QByteArray repaired = withDamagedValuesDropped(ini);
    if (repaired != ini)
        QCOMPARE(QSettings(writeFile(repaired), QSettings::IniFormat).value(QStringLiteral("G/A")), value);
}

// A file holds values of types the program does not read: another
// program's in the shared files, another version's. The program reads them
// as missing, and a save writes each back as it was, byte for byte, where
// the program has not set its key; so it does with a damaged value.
void TestSettingsFormat::savesKeepWhatTheyDoNotRead()
{
    const QDate date(2026, 12, 10);
    const QString original = folder.filePath(QStringLiteral("other program.ini"));
    {
        QSettings other(original, QSettings::IniFormat);
        other.setValue("LastRun", QDateTime(date, QTime(9, 30)));
        other.setValue("Name", QStringLiteral("kept"));
        other.setValue("OtherProduct/Started", QTime(12, 0));
        other.setValue("OtherProduct/Shapes", QVariantList{ QPolygon(QVector<QPoint>{ QPoint(1, 2) }), 3 });
        other.setValue("OtherProduct/Runs", QVariantMap{ { "first", QDateTime(date, QTime(1, 2), Qt::UTC) } });
        other.setValue("OtherProduct/Zone", QDateTime(date, QTime(1, 2), QTimeZone(QByteArrayLiteral("Europe/Oslo"))));
        other.setValue("OtherProduct/Fill", JTTest::gradientBrush());
        other.setValue("OtherProduct/Curve", QPolygonF(QVector<QPointF>{ QPointF(1.5, 2) }));
        other.setValue("OtherProduct/Replaced", QTime(1, 0));
        other.setValue("Updates/LastCheck", date);
    }
    QByteArray pen = JTTest::settingsVariantBytes(JTTest::StoredPenType, JTTest::dashedPen());
    JTTest::raiseDashCount(pen);
    QByteArray ini = contentsOf(original);
    // A damaged value, which the start drops, is kept by a save as well.
    ini += "[Open]\nDamaged=" + JTTest::iniVariant(pen) + "\n";
    // The value of a key that ends the file inside quotes reads the same
    // once another line follows it.
    ini += "Quoted=\"@Variant(\\0\\0\\0\\x10\\0\\0\\0\\0\\0\\0\\0\\0\\0)";
    const QString path = writeFile(ini);
    {
        QSettings settings(path, JTSettingsFormat::format());
        QCOMPARE(settings.value("Updates/LastCheck").toDate(), date);
        QVERIFY(!settings.contains("LastRun") && !settings.contains("OtherProduct/Shapes"));
        settings.setValue("Updates/CheckForUpdates", true);
        settings.setValue("OtherProduct/Replaced", 7);
        QVERIFY(JTSettingsFormat::save(settings));
    }
    const QByteArray saved = contentsOf(path);

    QMap<QString, QByteArray> kept = keptValues(ini);
    QCOMPARE(kept.size(), 10);
    kept.remove(QStringLiteral("OtherProduct/Replaced"));
    kept[QStringLiteral("Open/Quoted")] += '"';
    QCOMPARE(keptValues(saved), kept);
    // Qt's reader reads the damaged value as the format does, as missing,
    // once the check has dropped it.
    QMap<QString, QByteArray> expected
        = everything(QSettings(writeFile(withDamagedValuesDropped(ini)), QSettings::IniFormat));
    // Qt reads numbers and flags back as texts.
    expected.insert(QStringLiteral("Updates/CheckForUpdates"), streamed(QStringLiteral("true")));
    expected.insert(QStringLiteral("OtherProduct/Replaced"), streamed(QStringLiteral("7")));
    QCOMPARE(everything(QSettings(writeFile(withDamagedValuesDropped(saved)), QSettings::IniFormat)), expected);
}

// A save writes every key so that it reads back as the same key, whatever
// its spelling in the file, where Qt's INI writer changes some: a key that
// starts with "/" loses it (one slash more at every save), one that ends
// with "/" is lost, and a group spelled "general" otherwise becomes
// "General". The values the program
// reads read back the same, those it keeps stay byte for byte, Qt's reader
// finds what it found before, and a second save writes the same text.
void TestSettingsFormat::savesKeepEveryKey_data()
{
    QTest::addColumn<QByteArray>("ini");
    // A time, which the program keeps without reading it.
    const QByteArray kept = R"(@Variant(\0\0\0\xf\0\x1\x2\x3))";

    QTest::newRow("leading escaped slashes") << "[General]\n\\\\\\\\abc=1\n\\\\kept=" + kept + "\n";
    QTest::newRow("one leading backslash") << "[General]\n\\abc=1\n\\kept=" + kept + "\n";
    QTest::newRow("groups of slashes") << "[%2F]\nx=1\n[%2F%2F]\ny=" + kept + "\n[%2Fa]\nz=1\n";
    QTest::newRow("slashes inside a group") << "[g]\n\\\\x=1\n[a%2F]\nk=" + kept + "\n[a\\b]\n\\c=1\n";
    QTest::newRow("empty group names") << "[]\nC=1\n[ ]\nD=" + kept + "\n";
    QTest::newRow("percent escapes") << "[General]\n%2Fy=1\n[G]\n%41bc=1\n%2F%2Fx=" + kept + "\n%zz=1\nx%=1\n%4=1\n";
    QTest::newRow("unicode escapes") << "[General]\n%U002Fz=1\n[%U4E2D]\n%U00E4=1\n%U002F%U002Fy=" + kept + "\n";
    QTest::newRow("trailing slashes") << "[]\n=1\n[a%2F%2F]\n=" + kept + "\n[G]\nx%2F=1\ny%2F%2F=1\n";
    QTest::newRow("quotes") << "[G]\n\"a=b\"=1\nE\"=\"=" + kept + "\n\"q\"=1\n";
    QTest::newRow("general in other cases") << "[%GENERAL]\nx=1\n[%general]\ny=" + kept
            + "\n[General]\ngeneral\\z=1\n";
}

void TestSettingsFormat::savesKeepEveryKey()
{
    QFETCH(QByteArray, ini);
    const QString forQt = writeFile(ini);
    const QString path = writeFile(ini);
    QVERIFY(!keptValues(ini).isEmpty());
    {
        QSettings settings(path, JTSettingsFormat::format());
        settings.setValue(QStringLiteral("Set/Here"), 2);
        QVERIFY(JTSettingsFormat::save(settings));
    }
    const QByteArray saved = contentsOf(path);

    QSettings::SettingsMap read = JTSettingsFormat::settingsOf(saved);
    QCOMPARE(read.take(QStringLiteral("Set/Here")), QVariant(QStringLiteral("2")));
    QCOMPARE(read, JTSettingsFormat::settingsOf(ini));
    QCOMPARE(keptValues(saved), keptValues(ini));
    QMap<QString, QByteArray> byQt = everything(QSettings(writeFile(saved), QSettings::IniFormat));
    byQt.remove(QStringLiteral("Set/Here"));
    QCOMPARE(byQt, everything(QSettings(forQt, QSettings::IniFormat)));
    QCOMPARE(JTSettingsFormat::iniTextOf(JTSettingsFormat::settingsOf(saved), keptValues(saved)), saved);
}

void TestSettingsFormat::filesKeepTheirNamesAndPlaces()
{
    const QString organisation = QStringLiteral("Tarvik");
    for (const QString& application : { QStringLiteral("JT Equation 5"), QStringLiteral("jteAdjust"), QString() }) {
        const QString name = QSettings(JTSettingsFormat::format(), QSettings::UserScope, organisation, application)
                                 .fileName();
        QCOMPARE(name, QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, application).fileName());
        QVERIFY2(name.endsWith(application.isEmpty() ? QStringLiteral("/Tarvik.ini")
                                                     : QStringLiteral("/Tarvik/") + application + ".ini"),
                 qPrintable(name));
    }
    QCOMPARE(QSettings().fileName(), QSettings(JTSettingsFormat::format(), QSettings::UserScope, organisation,
                                               QStringLiteral("JT Equation 5")).fileName());
}

JT_TEST_MAIN(TestSettingsFormat)
#include "tst_settingsformat.moc"
