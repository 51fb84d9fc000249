#pragma once

#include <QString>
#include <QStringList>

// Who makes the program and where users reach the maker: the web domain, the
// web site (the help commands append page names to it) and the contact
// lines of the About box.
namespace JTMaker {

inline QString name()
{
    return QStringLiteral("Tarvik");
}
inline QString domain()
{
    return QStringLiteral("tarvik.example");
}
inline QString webSite()
{
    return QStringLiteral("https://") + domain() + QLatin1Char('/');
}
inline QString email()
{
    return QStringLiteral("support@") + domain();
}
inline QString copyright()
{
    return QStringLiteral("Copyright \u00a9 2008-2024 Tarvik");
}
inline QStringList postalAddress()
{
    return { QStringLiteral("Tarvik"), QStringLiteral("PO Box 0000"), QStringLiteral("Example City 0000") };
}
inline QString voicemail()
{
    return QStringLiteral("Voicemail: +00 0 000 0000");
}
inline QString fax()
{
    return QStringLiteral("Fax: +00 0 000 0001");
}

} // namespace JTMaker
