/*
 * Runs the Reset page's two commands, each behind an OK/Cancel question. Both hand endProgramThen
 * a step that must run only after the settings file is no longer in use. That step is queued only
 * once the main window has closed, and then the application is asked to quit.
 */
#include "prefs/jtresetpreferencespage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace {

const QString productName = QStringLiteral("JT Equation");

} // namespace

JTResetPreferencesPage::JTResetPreferencesPage(QString settingsFile, JTProgramExit exit, QWidget* parent)
    : JTPropertiesPage(parent)
    , settingsFile_(std::move(settingsFile))
    , exit_(std::move(exit))
{
    ui.setupUi(this);
    connect(ui.reset, &QPushButton::clicked, this, &JTResetPreferencesPage::reset);
    connect(ui.editConfig, &QPushButton::clicked, this, &JTResetPreferencesPage::editConfig);
}

bool JTResetPreferencesPage::confirm(const QString& title, const QString& text)
{
    // Only OK counts; Cancel or closing the box answers no.
    return QMessageBox::question(this, title, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
        == QMessageBox::Ok;
}

bool JTResetPreferencesPage::endProgramThen(std::function<void()> step)
{
    if (!exit_.closeMainWindow())
        return false;
    exit_.afterLastSettingsWrite(std::move(step));
    exit_.quit();
    return true;
}

void JTResetPreferencesPage::reset()
{
    if (!confirm(tr("Reset"), tr("Reset All Options to Factory Defaults?\r\n%1 will close down and restart").arg(productName)))
        return;
    // Copies, not this, go into the step, which runs after the event loop has ended and may
    // outlive the page.
    const QString file = settingsFile_;
    const QString program = QCoreApplication::applicationFilePath();
    // Drops the program path, so the new process gets the same arguments as this one.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const auto startDetached = exit_.startDetached;
    endProgramThen([file, program, arguments, startDetached] {
        // The file is removed first, so the restarted program finds no settings and starts from
        // defaults.
        QFile::remove(file);
        startDetached(program, arguments);
    });
}

void JTResetPreferencesPage::editConfig()
{
    if (!confirm(tr("Edit"),
                 tr("You should only edit the configuration file if requested by Tarvik Software\r\n"
                    "%1 will be closed and will need to be reopened after editing.")
                     .arg(productName)))
        return;
    if (!QFileInfo::exists(settingsFile_))
        return;
    const QUrl url = QUrl::fromLocalFile(settingsFile_);
    const auto openUrl = exit_.openUrl;
    endProgramThen([url, openUrl] { openUrl(url); });
}
