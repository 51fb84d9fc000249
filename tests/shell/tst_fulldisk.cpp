#include "jttest.h"
#include "documenthelpers.h"
#include "scriptedwindow.h"
#include "smalldisk.h"

#include "foundation/jtexchangefile.h"
#include "foundation/jtsettingsfilecheck.h"
#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"
#include "shell/jthostfiles.h"

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

#include <unistd.h>

// Every file the program writes keeps its old contents when the disk runs
// full: the new file replaces it only when written completely, and the
// failure is reported. Each path writes into a small tmpfs filled but for a
// few bytes; a shortfall inside the program's own code could not show what
// the file system does to a short write.
namespace {

// What the user or the host learns of one attempt to write.
struct Attempt
{
    bool written = false;
    QString report;
};

enum class Path { Document, ObjectDocument, Picture, Svg, PrintedPdf, SettingsRepair, ExchangeFile, ObjectPicture, Settings, AdjustSettings };

const QStringList OldEquations = { QStringLiteral("x^2+1"), QStringLiteral("sr(a)") };

QString tempFolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

// Settings with a damaged value, long enough that its repair needs more
// than a page.
QByteArray damagedSettings()
{
    QByteArray ini = "[BaseDoc]\n";
    for (int i = 0; i < 600; ++i)
        ini += "key" + QByteArray::number(i) + "=value " + QByteArray::number(i * 7) + "\n";
    return ini + "Pen=@Variant(\\0\\0\\0M\\x7f\\xff\\xff\\xff)\n";
}

// Settings as Qt's INI writer writes them, of the application's file or
// of the file shared with the host add-ins, long enough to take pages.
QByteArray settingsOf(Path path)
{
    QByteArray ini = path == Path::Settings ? "[Default%20Equation%20Options]\n" : "[Control]\nRunning=0\n\n[Font]\n";
    for (int i = 0; i < 600; ++i)
        ini += "key%20" + QByteArray::number(i) + "=value " + QByteArray::number(i * 7) + "\n";
    return ini;
}

bool writeOld(Path path, const QString& name)
{
    if (path == Path::Document || path == Path::ObjectDocument)
        return writeDocument(name, OldEquations);
    QFile file(name);
    const QByteArray old = path == Path::SettingsRepair                                  ? damagedSettings()
                         : path == Path::Settings || path == Path::AdjustSettings ? settingsOf(path)
                                                                                    : QByteArray(2347, 'o');
    return file.open(QIODevice::WriteOnly) && file.write(old) == old.size();
}

class TemporaryFolderAt
{
public:
    explicit TemporaryFolderAt(const QString& folder)
        : previous(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderAt() { qputenv("TMPDIR", previous); }

private:
    QByteArray previous;
};

// The user's settings files in `folder` while the object lives, also where
// a start pointed the program's format at a private folder of links.
class UserSettingsAt
{
public:
    explicit UserSettingsAt(const QString& folder) { readFrom(folder); }
    ~UserSettingsAt() { readFrom(JTTest::settingsRoot() + QStringLiteral("/config")); }

private:
    static void readFrom(const QString& folder)
    {
        for (QSettings::Format format : { QSettings::IniFormat, JTSettingsFormat::format() })
            QSettings::setPath(format, QSettings::UserScope, folder);
    }
};

// What the host could read while a message waited for the user.
struct SeenWhileTold
{
    QString text = QStringLiteral("no box");
    QByteArray status;
    bool picture = false;
    QVariant running;
};

// Answers the next message box of the object window with OK, noting its text
// and what the host finds while it is open: the status file, the picture of
// "obj1" and "Control/Running". It looks for the box while the caller keeps
// the answer.
std::shared_ptr<SeenWhileTold> answerMessageSeeingTheHost(Window& window)
{
    auto seen = std::make_shared<SeenWhileTold>();
    const std::weak_ptr<SeenWhileTold> kept = seen;
    QSettings& adjust = window.adjustSettings;
    JTTest::onNextModal(
        [kept, &adjust](QWidget* modal) {
            if (const auto seen = kept.lock()) {
                auto box = qobject_cast<QMessageBox*>(modal);
                seen->text = box ? box->text() : QStringLiteral("not a message box");
                seen->status = fileBytes(JTHostFiles::statusPath());
                seen->picture = !QImage(JTHostFiles::picturePath(QStringLiteral("obj1")), "bmp").isNull();
                seen->running = adjust.value(QStringLiteral("Control/Running"));
            }
            modal->close();
        },
        JTTest::HangMilliseconds, [kept] { return !kept.expired(); });
    return seen;
}

// Closes the message boxes that come up, one after another, noting their
// texts in `texts` until it holds `count`, while the caller keeps it.
void answerBoxesInTurn(const std::weak_ptr<QStringList>& kept, int count)
{
    JTTest::onNextModal(
        [kept, count](QWidget* modal) {
            const auto texts = kept.lock();
            auto box = qobject_cast<QMessageBox*>(modal);
            if (texts)
                texts->append(box ? box->text() : QStringLiteral("not a message box"));
            modal->close();
            if (texts && texts->size() < count)
                answerBoxesInTurn(kept, count);
        },
        JTTest::HangMilliseconds, [kept] { return !kept.expired(); });
}

} // namespace

Q_DECLARE_METATYPE(Path)

class TestFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void oldFileStaysWhole_data();
    void oldFileStaysWhole();
    void objectReturnLeavesNoStatusFile_data();
    void objectReturnLeavesNoStatusFile();
    void editWhosePictureIsNotWrittenIsTold();
    void settingsNotSavedAreToldOnce_data();
    void settingsNotSavedAreToldOnce();
    void returnWhoseLoweringIsNotSavedSaysUp_data();
    void returnWhoseLoweringIsNotSavedSaysUp();

private:
    Attempt attempt(Path path, Window& window, const QString& name, bool full);
};

// A full disk is reported in a message box, which is answered; where there
// is room, none is expected.
Attempt TestFullDisk::attempt(Path path, Window& window, const QString& name, bool full)
{
    const auto answerBox = [full] { return full ? answerNextBox(QMessageBox::Ok) : nullptr; };
    Attempt result;
    switch (path) {
    case Path::Document:
    case Path::ObjectDocument: {
        // The object's document lies in the temporary folder and is
        // written there without following a link.
        TemporaryFolderAt temporary(path == Path::ObjectDocument ? tempFolderOf(name) : QDir::tempPath());
        const auto box = answerBox();
        result.written = window.fileCommands.saveFile(name);
        result.report = box ? *box : QString();
        break;
    }
    case Path::Picture:
    case Path::Svg: {
        window.dialogs->toSave << name;
        const auto box = answerBox();
        result.written = path == Path::Svg ? window.pictureExport.fileSaveAsSVG()
                                           : window.pictureExport.exportAs(QStringLiteral("BMP"));
        result.report = box ? *box : QString();
        break;
    }
    case Path::PrintedPdf: {
        window.printing.setPrintDialog([name](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(name);
            return true;
        });
        const auto box = answerBox();
        result.written = window.printing.filePrint();
        result.report = box ? *box : QString();
        break;
    }
    case Path::SettingsRepair:
        repairSettingsFile(name, &result.report);
        result.written = result.report.isEmpty();
        break;
    case Path::Settings:
    case Path::AdjustSettings: {
        QSignalSpy failures(&JTSettingsSaveFailures::instance(), &JTSettingsSaveFailures::saveFailed);
        QSettings settings(name, JTSettingsFormat::format());
        settings.setValue(QStringLiteral("Control/Running"), 1);
        result.written = JTSettingsFormat::save(settings);
        result.report = failures.isEmpty() ? QString() : failures.constFirst().at(1).toString();
        break;
    }
    case Path::ExchangeFile:
    case Path::ObjectPicture: {
        const QImage picture = *std::unique_ptr<QImage>(window.document()->exportPicture(true, true));
        result.written = path == Path::ExchangeFile
            ? JTExchangeFile::replace(name, QByteArray(40000, 'n'), &result.report)
            : JTExchangeFile::replacePicture(name, picture, "bmp", &result.report);
        break;
    }
    }
    return result;
}

void TestFullDisk::oldFileStaysWhole_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<QString>("name");
    // Free room left: none, one page, or half of what the new file takes.
    QTest::addColumn<QString>("room");

    const QList<std::tuple<const char*, Path, QString>> paths = {
        { "document", Path::Document, QStringLiteral("equations.jte") },
        { "object document", Path::ObjectDocument, QStringLiteral("obj1.temp") },
        { "picture", Path::Picture, QStringLiteral("equation.bmp") },
        { "SVG picture", Path::Svg, QStringLiteral("equation.svg") },
        { "printed PDF", Path::PrintedPdf, QStringLiteral("printed.pdf") },
        { "settings repair", Path::SettingsRepair, QStringLiteral("settings.ini") },
        { "exchange file", Path::ExchangeFile, QStringLiteral("jteolestatus.txt") },
        { "object picture", Path::ObjectPicture, QStringLiteral("\\obj1.bmp") },
        { "settings", Path::Settings, QStringLiteral("JT Equation 5.ini") },
        { "settings shared with the host", Path::AdjustSettings, QStringLiteral("jteAdjust.ini") },
    };
    for (const auto& [label, path, name] : paths) {
        for (const char* room : { "none", "a page", "half" })
            QTest::addRow("%s, %s free", label, room) << path << name << QString::fromLatin1(room);
    }
}

void TestFullDisk::oldFileStaysWhole()
{
    QFETCH(Path, path);
    QFETCH(QString, name);
    QFETCH(QString, room);

    Window window;
    // Enough equations that the document takes many pages.
    for (int i = 0; i < 12; ++i) {
        if (i > 0)
            window.actions.addGraphic->trigger();
        window.type(QStringLiteral("x=(-b+-sr(b^2-4ac))/2a+sum(k=1,n) k^2 %1").arg(i));
    }
    window.document()->exportResolution = 288;

    // How much the new file takes, written where there is room.
    QTemporaryDir roomy;
    const QString roomyName = roomy.filePath(name);
    QVERIFY(writeOld(path, roomyName));
    QVERIFY(attempt(path, window, roomyName, false).written);
    const qint64 newSize = QFileInfo(roomyName).size();
    QVERIFY2(newSize > 2 * 4096, qPrintable(QString::number(newSize)));

    JTTest::SmallDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("No small disk to fill: ") + disk.reason()));
    const QString full = disk.filePath(name);
    QVERIFY(writeOld(path, full));
    const QByteArray old = fileBytes(full);
    const qint64 left = room == QLatin1String("none") ? 0 : room == QLatin1String("a page") ? 4096 : newSize / 2;
    QVERIFY(disk.fillLeaving(left));

    if (path == Path::SettingsRepair)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be written: No space left")));
    if (path == Path::Settings || path == Path::AdjustSettings)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be saved.*No space left")));
    const Attempt result = attempt(path, window, full, true);
    QVERIFY(!result.written);
    QVERIFY2(result.report.contains(QLatin1String("No space left on device"))
                 || (path == Path::SettingsRepair && !result.report.isEmpty()),
             qPrintable(result.report));
    if (path == Path::Document || path == Path::Picture || path == Path::Svg || path == Path::ObjectDocument
        || path == Path::PrintedPdf)
        QVERIFY2(result.report.startsWith(QStringLiteral("Cannot write file ") + full), qPrintable(result.report));
    QCOMPARE(fileBytes(full), old);
    // Nothing half-written is left beside it.
    QStringList expected{ QFileInfo(full).fileName(), QStringLiteral("filler") };
    expected.sort();
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

void TestFullDisk::objectReturnLeavesNoStatusFile_data()
{
    QTest::addColumn<bool>("update");
    QTest::newRow("copy graphic and return") << true;
    QTest::newRow("return without update") << false;
}

// A return that cannot write its status on a full temporary folder leaves
// none: the "UP" of an earlier return is gone, so the host does not take the
// earlier picture, which stays as it was, for this edit's.
void TestFullDisk::objectReturnLeavesNoStatusFile()
{
    QFETCH(bool, update);
    JTTest::SmallDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("No small disk to fill: ") + disk.reason()));
    TemporaryFolderAt temporary(disk.path() + QLatin1Char('/'));
    const QString object = QStringLiteral("obj1");
    {
        Window made({ QStringLiteral("jtequation5"), QStringLiteral("OLENEW"), object });
        made.type(QStringLiteral("x^2"));
        made.actions.greenTick->trigger();
        JTTest::clearExitRequest();
    }
    QCOMPARE(fileBytes(JTHostFiles::statusPath()), QByteArray("UP"));
    const QByteArray picture = fileBytes(JTHostFiles::picturePath(object));
    QVERIFY(!picture.isEmpty());
    // A second name holds the old status's room, so that the folder stays
    // full once the status is removed.
    QCOMPARE(::link(QFile::encodeName(JTHostFiles::statusPath()).constData(),
                    QFile::encodeName(disk.filePath(QStringLiteral("status kept"))).constData()),
             0);

    Window edited({ QStringLiteral("jtequation5"), QStringLiteral("OLEEDIT"), object });
    edited.type(QStringLiteral("+1"));
    QVERIFY(disk.fillLeaving(0));
    // The user hears of the object's document, and that the edit did not
    // reach the host; a return without update tells nothing.
    const auto boxes = std::make_shared<QStringList>();
    if (update) {
        answerBoxesInTurn(boxes, 2);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^object picture not written")));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^status file not written")));
    (update ? edited.actions.greenTick : edited.actions.redCross)->trigger();
    JTTest::clearExitRequest();
    if (update) {
        QCOMPARE(boxes->size(), 2);
        QVERIFY2(boxes->at(0).startsWith(QStringLiteral("Cannot write file ")), qPrintable(boxes->at(0)));
        QVERIFY2(boxes->at(1).startsWith(QStringLiteral("The edit did not reach the host"))
                     && boxes->at(1).contains(QLatin1String("No space left on device"))
                     && boxes->at(1).contains(QLatin1String("The object file could not keep the edit either")),
                 qPrintable(boxes->at(1)));
    }
    QVERIFY(!QFileInfo::exists(JTHostFiles::statusPath()));
    QCOMPARE(fileBytes(JTHostFiles::picturePath(object)), picture);
}

// The temporary folder fills while an object is edited: the return saves
// the edit in the object file, which fits, but not its picture. The host is
// told "NO" and keeps its picture, before the user is told that the edit
// did not reach the host, why, and where it is kept.
void TestFullDisk::editWhosePictureIsNotWrittenIsTold()
{
    JTTest::SmallDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("No small disk to fill: ") + disk.reason()));
    TemporaryFolderAt temporary(disk.path() + QLatin1Char('/'));
    const QString object = QStringLiteral("obj1");
    const QString objectFile = JTHostFiles::objectPath(object);
    {
        Window made({ QStringLiteral("jtequation5"), QStringLiteral("OLENEW"), object });
        made.type(QStringLiteral("x^2"));
        made.actions.greenTick->trigger();
        JTTest::clearExitRequest();
    }
    const QByteArray picture = fileBytes(JTHostFiles::picturePath(object));
    QVERIFY(!picture.isEmpty());

    Window edited({ QStringLiteral("jtequation5"), QStringLiteral("OLEEDIT"), object });
    edited.type(QStringLiteral("+1"));
    // Room for a new object file and the status, not for the picture.
    const qint64 room = 4 * 4096 + QFileInfo(objectFile).size();
    QVERIFY2(picture.size() > 2 * room, qPrintable(QString::number(picture.size())));
    QVERIFY(disk.fillLeaving(room));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^object picture not written.*No space left")));
    const auto told = answerMessageSeeingTheHost(edited);
    edited.actions.greenTick->trigger();
    JTTest::clearExitRequest();

    QVERIFY2(told->text.startsWith(QStringLiteral("The edit did not reach the host"))
                 && told->text.contains(QLatin1String("No space left on device"))
                 && told->text.contains(QStringLiteral("The edit is kept in the object file ") + objectFile),
             qPrintable(told->text));
    QCOMPARE(told->status, QByteArray("NO"));
    QCOMPARE(fileBytes(JTHostFiles::statusPath()), QByteArray("NO"));
    QCOMPARE(fileBytes(JTHostFiles::picturePath(object)), picture);
    QCOMPARE(equationTexts(objectFile), QStringList{ QStringLiteral("x^2+1") });
}

// Save As remembers the folder in the settings, which cannot be saved: the
// settings folder is full, or the temporary folder that holds the private
// folder of links to the settings files filled after the start. The plain
// window and an object's window alike tell why, once, and the file keeps
// what it held.
void TestFullDisk::settingsNotSavedAreToldOnce_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("temporaryFolderFull");
    const QStringList plain{ QStringLiteral("jtequation5") };
    const QStringList object{ QStringLiteral("jtequation5"), QStringLiteral("OLENEW"), QStringLiteral("obj1") };
    QTest::newRow("window, settings folder full") << plain << false;
    QTest::newRow("object window, settings folder full") << object << false;
    QTest::newRow("window, temporary folder full") << plain << true;
    QTest::newRow("object window, temporary folder full") << object << true;
}

void TestFullDisk::settingsNotSavedAreToldOnce()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, temporaryFolderFull);
    JTTest::SmallDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("No small disk to fill: ") + disk.reason()));
    QTemporaryDir roomy;
    const UserSettingsAt settingsFolder(temporaryFolderFull ? roomy.filePath(QStringLiteral("config")) : disk.path());
    TemporaryFolderAt temporary((temporaryFolderFull ? disk.path() : roomy.path()) + QLatin1Char('/'));
    const QString settingsFile = QSettings().fileName();
    const QByteArray old = settingsOf(Path::Settings);
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile).absolutePath()));
    QFile file(settingsFile);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    file.close();
    // A start reads the settings through a private folder in the temporary
    // folder.
    if (temporaryFolderFull)
        JTSettingsPlaces::keepAwayFromRefusedFiles(JTSettingsFormat::format(), QStringLiteral("Tarvik"),
                                                   { QStringLiteral("JT Equation 5"), QStringLiteral("jteAdjust") });

    Window window(arguments);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
    // As the start saved it (an object's start writes the recent files).
    const QByteArray saved = fileBytes(settingsFile);
    QVERIFY(disk.fillLeaving(0));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be saved.*No space left")));
    const auto box = answerNextBox(QMessageBox::Ok);
    window.dialogs->toSave << roomy.filePath(QStringLiteral("first.jte"));
    QVERIFY(window.fileCommands.fileSaveAs());
    JT_TRY_VERIFY(*box != QLatin1String("no box"));
    const auto second = answerNextBox(QMessageBox::Ok);
    window.dialogs->toSave << roomy.filePath(QStringLiteral("second.jte"));
    QVERIFY(window.fileCommands.fileSaveAs());
    // The warning comes from a queued call.
    QCoreApplication::sendPostedEvents();

    QVERIFY2(box->contains(settingsFile) && box->contains(QLatin1String("No space left on device"))
                 && box->contains(QLatin1String("The file keeps the settings it held before")),
             qPrintable(*box));
    QCOMPARE(*second, QStringLiteral("no box"));
    QCOMPARE(fileBytes(settingsFile), saved);
}

// The return of an edited object saves the picture's lowering, by which the
// host places the picture. Where the settings cannot be written (a full or
// a read-only disk), the return still tells the host "UP" with the picture
// of this edit, which the host places with the lowering it read before, and
// tells the user so; the file keeps the old lowering. The host has the
// status, the picture and the end of the object mode while the message
// waits for the user.
void TestFullDisk::returnWhoseLoweringIsNotSavedSaysUp_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << false << "No space left on device";
    QTest::newRow("read-only disk") << true << "Read-only file system";
}

void TestFullDisk::returnWhoseLoweringIsNotSavedSaysUp()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, reason);
    JTTest::SmallDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("No small disk to fill: ") + disk.reason()));
    const UserSettingsAt onDisk(disk.path());
    const QString adjustFile = disk.filePath(QStringLiteral("Tarvik/jteAdjust.ini"));
    const QByteArray old = "[Control]\nRunning=1\n\n[Lowering]\nAmount=99\n";
    QVERIFY(QDir(disk.path()).mkpath(QStringLiteral("Tarvik")));
    QFile file(adjustFile);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    file.close();
    QTemporaryDir roomy;
    TemporaryFolderAt temporary(roomy.path() + QLatin1Char('/'));

    Window window({ QStringLiteral("jtequation5"), QStringLiteral("OLENEW"), QStringLiteral("obj1") });
    window.type(QStringLiteral("x^2+1"));
    QVERIFY(readOnly ? disk.remountReadOnly() : disk.fillLeaving(0));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("JT Equation 5.ini could not be saved.*")
                                                          + reason));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("jteAdjust.ini could not be saved.*")
                                                          + reason));
    const auto told = answerMessageSeeingTheHost(window);
    window.actions.greenTick->trigger();
    JTTest::clearExitRequest();

    QCOMPARE(fileBytes(JTHostFiles::statusPath()), QByteArray("UP"));
    const QImage picture(JTHostFiles::picturePath(QStringLiteral("obj1")), "bmp");
    QVERIFY(!picture.isNull());
    QCOMPARE(equationTexts(JTHostFiles::objectPath(QStringLiteral("obj1"))), QStringList{ QStringLiteral("x^2+1") });
    QCOMPARE(fileBytes(adjustFile), old);
    QVERIFY2(told->text.contains(QLatin1String("lowering")) && told->text.contains(adjustFile)
                 && told->text.contains(reason),
             qPrintable(told->text));
    QCOMPARE(told->status, QByteArray("UP"));
    QVERIFY(told->picture);
    QCOMPARE(told->running, QVariant(0));
}

JT_TEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
