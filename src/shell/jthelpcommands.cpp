/*
 * Binds help menu actions to slots that open the documents next to the program or pages of the
 * maker's web site, all through one replaceable opener that starts as desktopUrlOpener. File
 * addresses carry "%APP%", which is replaced by the program's folder before the text is parsed as
 * a URL. About instead shows a modal dialog.
 */
#include "shell/jthelpcommands.h"

#include "shell/jtaboutdialog.h"
#include "shell/jtmaker.h"
#include "shell/jtstandardactions.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>

JTHelpCommands::JTHelpCommands(QObject* parent)
    : QObject(parent)
    , openUrl(desktopUrlOpener())
{
}

void JTHelpCommands::connectCommands(const JTStandardActions& actions)
{
    // Pairing each action with its slot lets one loop connect and enable them all; a new command
    // needs only one entry.
    const struct {
        QAction* action;
        void (JTHelpCommands::*slot)();
    } commands[] = {
        { actions.about, &JTHelpCommands::about },
        { actions.helpReadFile, &JTHelpCommands::helpReadFile },
        { actions.helpReadPDF, &JTHelpCommands::helpReadPDF },
        { actions.helpReadWhatsNew, &JTHelpCommands::helpReadWhatsNew },
        { actions.helpReadQuickRef, &JTHelpCommands::helpReadQuickRef },
        { actions.registerNewsletter, &JTHelpCommands::helpRegisterTarvikNews },
        { actions.registerTutorials, &JTHelpCommands::helpRegisterEmailTutes },
        { actions.tellAFriend, &JTHelpCommands::sendReferral },
        { actions.visitKowhaiSite, &JTHelpCommands::visitKowhaiSite },
    };
    for (const auto& command : commands) {
        connect(command.action, &QAction::triggered, this, command.slot);
        command.action->setEnabled(true);
    }
}

void JTHelpCommands::setUrlOpener(JTUrlOpener opener)
{
    // Every command after this call goes through the new opener.
    openUrl = std::move(opener);
}

QString JTHelpCommands::expandAppFolder(QString text)
{
    // Works on the copy passed by value and replaces every occurrence.
    return text.replace(QLatin1String("%APP%"), QCoreApplication::applicationDirPath());
}

void JTHelpCommands::loadURL(const QString& text, bool checkExists)
{
    const QString expanded = expandAppFolder(text);
    const QUrl url(expanded, QUrl::TolerantMode);
    // A file URL is tested by its local path; any other text is tested as a path as it stands.
    if (checkExists && !QFileInfo::exists(url.isLocalFile() ? url.toLocalFile() : expanded))
        return;
    openUrl(url);
}

void JTHelpCommands::about()
{
    // Has no parent and blocks until closed.
    JTAboutDialog dialog(nullptr);
    dialog.exec();
}

void JTHelpCommands::helpReadFile()
{
    // No existence check, so the opener gets the address even when the file is absent.
    loadURL(QStringLiteral("file:///%APP%/jte5.chm"), false);
}

void JTHelpCommands::helpReadPDF()
{
    loadURL(QStringLiteral("file:///%APP%/je5_manl.pdf"), false);
}

void JTHelpCommands::helpReadWhatsNew()
{
    loadURL(QStringLiteral("file:///%APP%/je5_whatsnew.pdf"), false);
}

void JTHelpCommands::helpReadQuickRef()
{
    loadURL(QStringLiteral("file:///%APP%/je5_card.pdf"), false);
}

void JTHelpCommands::helpRegisterTarvikNews()
{
    // The page name is appended to webSite() as it stands, with no separator added.
    loadURL(JTMaker::webSite() + QStringLiteral("newsletter.php"), false);
}

void JTHelpCommands::helpRegisterEmailTutes()
{
    loadURL(JTMaker::webSite() + QStringLiteral("emailtutes.php"), false);
}

void JTHelpCommands::sendReferral()
{
    openWebPage("referral.php");
}

void JTHelpCommands::visitKowhaiSite()
{
    openWebPage("kowhai.php");
}

// The two pages that go to the desktop directly, without "%APP%".
void JTHelpCommands::openWebPage(const char* page)
{
    openUrl(QUrl(JTMaker::webSite() + QLatin1String(page)));
}
