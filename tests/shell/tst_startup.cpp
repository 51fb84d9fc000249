#include "shell/jtstartup.h"
#include "jttest.h"

#include <QMainWindow>
#include <QProcess>
#include <QSettings>

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void windowCarriesTheProductTitle()
    {
        applyApplicationIdentity();
        QScopedPointer<QMainWindow> window(createMainWindow());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        QCOMPARE(window->windowTitle(), QStringLiteral("JT Equation 5"));
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Tarvik"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("5.008.5"));
        QCOMPARE(QSettings().format(), QSettings::IniFormat);
    }

    void executableStartsOffscreenAndStaysUp()
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(JT_EXECUTABLE), QStringList());
        QVERIFY2(process.waitForStarted(5000), qPrintable(process.errorString()));
        QVERIFY2(!process.waitForFinished(1500), process.readAllStandardError().constData());
        process.terminate();
        QVERIFY(process.waitForFinished(5000));
    }
};

JT_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
