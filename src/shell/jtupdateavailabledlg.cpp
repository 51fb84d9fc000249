/*
 * Fills the update notice from its designer form, whose texts hold placeholders that the
 * constructor and setNewVersion fill with arg. Link addresses are kept as strings and checked with
 * isWebLink twice: when they are set, to enable the buttons, and when a button is clicked, before
 * the opener is called. setMajorUpdate overwrites texts the constructor already filled, so it runs
 * after construction, as showNotice in the checker calls it.
 */
#include "shell/jtupdateavailabledlg.h"

#include "foundation/jtversion.h"
#include "shell/jtproduct.h"
#include "shell/jttitlecolour.h"

namespace {

QString threeDigits(int number)
{
    // Pads with leading zeros to at least three digits: 8 gives 008, 123 stays 123, and 1234 keeps
    // all four digits.
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

QUrl linkUrl(const QString& link)
{
    // Tolerant parsing accepts common mistakes such as unescaped spaces; isWebLink still decides
    // whether the result is used.
    return QUrl(link, QUrl::TolerantMode);
}

// Enables the button only for a web page and names the page's host.
void offerLink(QPushButton* button, const QString& link)
{
    const QUrl url = linkUrl(link);
    const bool web = isWebLink(url);
    button->setEnabled(web);
    button->setToolTip(web ? url.host() : QString());
}

} // namespace

JTUpdateAvailableDlg::JTUpdateAvailableDlg(QWidget* parent, JTUrlOpener opener)
    : QDialog(parent)
    , openUrl(std::move(opener))
{
    form.setupUi(this);
    setTitleColour(form.label);
    const QString product = JTProduct::name();
    form.newVersion->setText(form.newVersion->text().arg(product));
    form.download->setText(form.download->text().arg(product));
    form.closeFirst->setText(form.closeFirst->text().arg(product));
    // Empty links leave both buttons disabled until setLinks supplies addresses.
    setLinks(QString(), QString());
    connect(form.OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(form.download, &QPushButton::clicked, this, &JTUpdateAvailableDlg::download);
    connect(form.whatsNew, &QPushButton::clicked, this, &JTUpdateAvailableDlg::whatsNew);
}

void JTUpdateAvailableDlg::setNewVersion(int major, int minor)
{
    // Placeholders are filled in order: the running major, the running minor as three digits, then
    // the offered major and minor, giving for example 5.008 and 5.009.
    form.versionCompare->setText(form.versionCompare->text()
                                     .arg(versionMajor())
                                     .arg(threeDigits(versionMinor()))
                                     .arg(major)
                                     .arg(threeDigits(minor)));
}

void JTUpdateAvailableDlg::setMajorUpdate(int major)
{
    form.label->setText(tr("%1 %2 Available").arg(JTProduct::name()).arg(major));
    form.newVersion->setText(tr("A new MAJOR version update is available for download"));
    form.closeFirst->setText(tr("A major version is a new program: close %1 BEFORE installing it.")
                                 .arg(JTProduct::name()));
}

void JTUpdateAvailableDlg::setLinks(const QString& download, const QString& whatsNew)
{
    downloadUrl = download;
    whatsNewUrl = whatsNew;
    offerLink(form.download, downloadUrl);
    offerLink(form.whatsNew, whatsNewUrl);
}

void JTUpdateAvailableDlg::download()
{
    openLink(downloadUrl);
}

void JTUpdateAvailableDlg::whatsNew()
{
    openLink(whatsNewUrl);
}

void JTUpdateAvailableDlg::openLink(const QString& link)
{
    const QUrl url = linkUrl(link);
    if (isWebLink(url))
        openUrl(url);
}
