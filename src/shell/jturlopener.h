#pragma once

#include <QUrl>
#include <functional>

// Opens an address in the desktop's default application for it (a browser,
// a PDF viewer, the mail program). Commands hold one so that tests can see
// what would be opened instead of starting programs.
using JTUrlOpener = std::function<void(const QUrl&)>;

// The desktop services of the system.
JTUrlOpener desktopUrlOpener();

// An address from outside (a reply of the maker's server) is opened only
// when it is a web page: http or https with a host.
bool isWebLink(const QUrl& url);
