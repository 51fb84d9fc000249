#pragma once

#include <QApplication>
#include <QByteArray>
#include <QStringList>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>

// Support for the Qt Test programs: every program gets an offscreen
// QApplication and a settings folder of its own, and tables can be run in
// the C locale and in a comma-decimal locale.
namespace JTTest {

// The limit of a wait for a state (a window shown, a program ended, a file
// written): every check waits for its state however slow the machine is,
// and only a test that hangs reaches the limit.
constexpr int HangMilliseconds = 30000;

// The limit of a wait for an outside program that a check runs over many
// formulas at once (LibreOffice, Chromium, pdflatex, pandoc, node): such a
// run costs minutes of processor time on a loaded machine, and only one that
// hangs reaches the limit, which stays below that of a test function.
constexpr int OutsideProgramHangMilliseconds = 20 * 60 * 1000;

// Points XDG_CONFIG_HOME and HOME at a fresh temporary folder (removed at
// exit), selects the offscreen platform unless one is set, and makes INI the
// settings format with the application's identity. Call before the
// QApplication is built; JT_TEST_MAIN does.
void prepareEnvironment();

// Builds the program's QApplication. Qt's platform start-up keeps memory for
// the life of the process (the offscreen screen and its cursor hold each
// other), so a leak check, in a program built with LeakSanitizer, ignores
// what is allocated while it runs and still sees every later allocation.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv);

// The folder prepareEnvironment made; settings files live below it.
QString settingsRoot();

// The text of a hand-written input file below tests/data, read as UTF-8;
// the test stops when the file is missing.
QString dataFile(const QString& relativePath);

// The locales number tables run in: "C" (decimal point ".") and "de_DE"
// (decimal point ",").
QStringList testLocales();

// Makes `name` the default QLocale and the C library's LC_NUMERIC for the
// lifetime of the object, and restores both afterwards.
class ScopedLocale
{
public:
    explicit ScopedLocale(const QString& name);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale previous_;
    QByteArray previousNumeric_;
};

// Sets an environment variable, or unsets it for a null value, for the
// lifetime of the object, and restores it afterwards.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const QByteArray& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    QByteArray previous_;
    bool wasSet_;
};

// Acts on the next modal widget (dialog, message box) as soon as it shows,
// polling from a timer; gives up after timeoutMs, or as soon as `wanted`
// answers false. The default action rejects a QDialog and closes any other
// widget.
void onNextModal(std::function<void(QWidget*)> action = {}, int timeoutMs = HangMilliseconds,
                 std::function<bool()> wanted = {});

// QCoreApplication::exit() called while no event loop runs (as the return
// of an embedded object does in a test) makes every later event loop, a
// message box's included, return at once. Running the application's loop
// once clears that.
void clearExitRequest();

} // namespace JTTest

// Qt's QTRY_ checks, limited only against a hang (see HangMilliseconds).
#define JT_TRY_VERIFY(expression) QTRY_VERIFY_WITH_TIMEOUT(expression, JTTest::HangMilliseconds)
#define JT_TRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, JTTest::HangMilliseconds)

#define JT_TEST_MAIN(TestObject)                                    \
    int main(int argc, char* argv[])                                \
    {                                                               \
        JTTest::prepareEnvironment();                               \
        const auto app = JTTest::startApplication(argc, argv);      \
        TestObject tc;                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                  \
        return QTest::qExec(&tc, argc, argv);                       \
    }

// The exit code by which a test program tells ctest that it was skipped.
constexpr int JT_SKIP_RETURN_CODE = 77;

// The main of a test that checks the project's output with an outside tool:
// when missingTool (an expression giving a QString) names something missing,
// the program says so and exits as skipped.
#define JT_EXTERNAL_TEST_MAIN(TestObject, missingTool)                                   \
    int main(int argc, char* argv[])                                                     \
    {                                                                                    \
        const QString missing = (missingTool);                                           \
        if (!missing.isEmpty()) {                                                        \
            fprintf(stderr, "Skipped: %s is missing\n", qPrintable(missing));            \
            return JT_SKIP_RETURN_CODE;                                                  \
        }                                                                                \
        JTTest::prepareEnvironment();                                                    \
        const auto app = JTTest::startApplication(argc, argv);                           \
        TestObject tc;                                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                                       \
        return QTest::qExec(&tc, argc, argv);                                            \
    }
