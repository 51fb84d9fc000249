#include "shell/jtaboutdialog.h"

#include "foundation/jtversion.h"
#include "shell/jtmaker.h"
#include "shell/jtnotices.h"
#include "shell/jtproduct.h"
#include "shell/jttitlecolour.h"

#include <QIcon>
#include <QUrl>

JTAboutDialog::JTAboutDialog(QWidget* parent)
    : QDialog(parent)
{
    form.setupUi(this);
    setTitleColour(form.product);
    // The minor version is padded to three digits with zeros, so major 5, minor 7 and build 12
    // read "V5.007.12" after the product name.
    form.product->setText(QStringLiteral("%1 - V%2.%3.%4")
                              .arg(JTProduct::name())
                              .arg(versionMajor())
                              .arg(versionMinor(), 3, 10, QLatin1Char('0'))
                              .arg(versionBuild()));
    // The icon file is looked for in the working folder; without it the
    // place stays empty.
    form.icon->setPixmap(QIcon(QStringLiteral("JTEquation5.ico")).pixmap(32, 32, QIcon::Normal, QIcon::Off));
    form.copyright->setText(QStringLiteral("  ") + JTMaker::copyright());
    const QString notices = JTNotices::folder();
    // The link target is the folder as a fully encoded file URL, while the shown text is
    // HTML-escaped, so a path holding "&" or "<" reads as typed and does not break the label's
    // markup.
    form.notices->setText(tr("The English word lists compiled into the program come with their copyright "
                             "notices (%1), in <a href=\"%2\">%3</a>.")
                              .arg(JTNotices::wordListNotices().join(QStringLiteral(", ")),
                                   QUrl::fromLocalFile(notices).toString(QUrl::FullyEncoded), notices.toHtmlEscaped()));

    form.groupBox_2->setTitle(JTMaker::name());
    // value() gives an empty string past the end of the list, so an address of fewer than three
    // lines leaves the remaining labels empty instead of failing.
    const QStringList address = JTMaker::postalAddress();
    form.address1->setText(address.value(0));
    form.address2->setText(address.value(1));
    form.address3->setText(address.value(2));
    form.label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(JTMaker::webSite(), JTMaker::domain()));
    form.email->setText(QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(JTMaker::email()));
    form.phone->setText(JTMaker::voicemail());
    form.fax->setText(JTMaker::fax());

    // The title carries only the major version, unlike the product label above.
    setWindowTitle(JTProduct::name() + QLatin1Char(' ') + QString::number(versionMajor()));
    connect(form.ok, &QPushButton::clicked, this, &QDialog::accept);
}
