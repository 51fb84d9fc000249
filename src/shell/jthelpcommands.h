#pragma once

#include "shell/jturlopener.h"

#include <QObject>
#include <QString>

struct JTStandardActions;

// The About box and the help and web commands: the help file, the manual,
// the notes on what is new and the quick reference next to the program, and
// pages of the maker's web site, each opened in the desktop's default
// application.
class JTHelpCommands : public QObject
{
    Q_OBJECT

public:
    explicit JTHelpCommands(QObject* parent = nullptr);

    // Connects and enables the help entries, the web entries and About.
    void connectCommands(const JTStandardActions& actions);
    void setUrlOpener(JTUrlOpener opener);

    // Opens a file or web address. "%APP%" (matched with case) stands for
    // the folder of the program. With checkExists, a text that names no
    // existing file opens nothing.
    void loadURL(const QString& text, bool checkExists);

    // "%APP%" in the text replaced by the folder of the program.
    static QString expandAppFolder(QString text);

public slots:
    void about();
    void helpReadFile();
    void helpReadPDF();
    void helpReadWhatsNew();
    void helpReadQuickRef();
    void helpRegisterTarvikNews();
    void helpRegisterEmailTutes();
    void sendReferral();
    void visitKowhaiSite();

private:
    void openWebPage(const char* page);

    JTUrlOpener openUrl;
};
