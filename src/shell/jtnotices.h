#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The notices that go with every copy of the program: the copyright notices
// of the English word lists compiled into it (COPYING.<package>). The
// install puts them in the program's documentation folder, and the build
// beside the program as the install places them.
namespace JTNotices {

// The notices' folder for the program in `programFolder`.
QString folder(const QString& programFolder = QCoreApplication::applicationDirPath());
// The notices' file names.
QStringList wordListNotices();

} // namespace JTNotices
