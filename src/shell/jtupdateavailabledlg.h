#pragma once

#include "shell/jturlopener.h"
#include "ui_jtupdateavailabledlg.h"

#include <QDialog>

// The notice of a newer version: the running and the offered version, a
// button that opens the download page and one that opens the description of
// what is new. The addresses come from the maker's server, so a button opens
// its address only when it is a web page (http or https with a host); the
// button shows the address's host as its tool tip and is disabled otherwise.
class JTUpdateAvailableDlg : public QDialog
{
    Q_OBJECT

public:
    explicit JTUpdateAvailableDlg(QWidget* parent = nullptr, JTUrlOpener opener = desktopUrlOpener());

    // The running version against the offered one, minor numbers written
    // with three digits: "5.008" and "5.009".
    void setNewVersion(int major, int minor);
    // Turns the notice into that of a new major version.
    void setMajorUpdate(int major);
    void setLinks(const QString& download, const QString& whatsNew);

    QString downloadUrl;
    QString whatsNewUrl;
    Ui_JTUpdateAvailableDlg form;

private slots:
    void download();
    void whatsNew();

private:
    void openLink(const QString& link);

    JTUrlOpener openUrl;
};
