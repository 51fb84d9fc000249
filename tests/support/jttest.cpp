/*
 * Sets up and tears down the state the test programs share. prepareEnvironment makes a temporary
 * folder, kept in a function-local static, and points HOME, XDG_CONFIG_HOME and both QSettings
 * user paths below it; it must run before startApplication builds the QApplication. settingsRoot
 * reads that same static, so it is empty until prepareEnvironment has run. ScopedLocale and
 * ScopedEnvironment save state in their constructors and put it back in their destructors.
 * onNextModal and clearExitRequest both work through the application's event loop.
 */
#include "jttest.h"

#include "foundation/jtfontsubstitutes.h"
#include "foundation/jtsettingsformat.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <clocale>
#include <memory>

// LeakSanitizer's switches for the calling thread; null unless the program
// is linked with it.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace JTTest {

namespace {
// The static keeps the folder alive until exit, when QTemporaryDir removes it; calling
// prepareEnvironment again replaces the folder and removes the old one.
std::unique_ptr<QTemporaryDir>& settingsDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
} // namespace

void prepareEnvironment()
{
    auto& dir = settingsDir();
    // QTemporaryDir replaces XXXXXX with unique characters, so test programs running at once never
    // share settings.
    dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/jttest-XXXXXX"));
    const QByteArray root = dir->path().toLocal8Bit();
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("HOME", root);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvik"));
    QCoreApplication::setApplicationName(QStringLiteral("JT Equation 5"));
    QSettings::setDefaultFormat(JTSettingsFormat::format());
    // Both the INI and the native user paths point into the folder, so settings stay inside it
    // whichever format a QSettings uses.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir->path() + QStringLiteral("/config"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir->path() + QStringLiteral("/config"));
}

std::unique_ptr<QApplication> startApplication(int& argc, char** argv)
{
    // The weak declarations are null without LeakSanitizer, so its switches are called only when
    // both are present.
    const bool leakChecks = __lsan_disable && __lsan_enable;
    if (leakChecks)
        __lsan_disable();
    auto app = std::make_unique<QApplication>(argc, argv);
    if (leakChecks)
        __lsan_enable();
    registerFontSubstitutes();
    return app;
}

QString settingsRoot()
{
    return settingsDir() ? settingsDir()->path() : QString();
}

QString dataFile(const QString& relativePath)
{
    // JT_TEST_DATA_DIR is a string literal that is joined with "/" at compile time.
    QFile file(QStringLiteral(JT_TEST_DATA_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Missing test data file %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

QStringList testLocales()
{
    return {QStringLiteral("C"), QStringLiteral("de_DE")};
}

// setlocale's returned string is copied into a QByteArray because a later setlocale call may
// overwrite it.
ScopedLocale::ScopedLocale(const QString& name)
    : previous_(QLocale())
    , previousNumeric_(std::setlocale(LC_NUMERIC, nullptr))
{
    QLocale::setDefault(QLocale(name));
    // The C library gets "de_DE.UTF-8" for "de_DE", while "C" is passed on as it is.
    const QByteArray cName = name == QLatin1String("C") ? QByteArray("C") : name.toLatin1() + ".UTF-8";
    std::setlocale(LC_NUMERIC, cName.constData());
}

ScopedLocale::~ScopedLocale()
{
    QLocale::setDefault(previous_);
    std::setlocale(LC_NUMERIC, previousNumeric_.constData());
}

ScopedEnvironment::ScopedEnvironment(const char* name, const QByteArray& value)
    : name_(name)
    , previous_(qgetenv(name))
    , wasSet_(qEnvironmentVariableIsSet(name))
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    // wasSet_ tells an unset variable from one set to empty, since qgetenv gives an empty array
    // for both.
    if (wasSet_)
        qputenv(name_, previous_);
    else
        qunsetenv(name_);
}

void onNextModal(std::function<void(QWidget*)> action, int timeoutMs, std::function<bool()> wanted)
{
    // The timer's parent is qApp, so it outlives this call; each branch that ends the wait stops
    // it and deletes it later.
    auto timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, action, timeoutMs, wanted] {
        // wanted is checked before the modal, so a false answer ends the wait even while a modal
        // is showing.
        if (wanted && !wanted()) {
            timer->stop();
            timer->deleteLater();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopping before the action keeps a second tick from acting on the same modal while
            // the action runs a loop of its own.
            timer->stop();
            timer->deleteLater();
            if (action)
                action(modal);
            else if (auto dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void clearExitRequest()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace JTTest
