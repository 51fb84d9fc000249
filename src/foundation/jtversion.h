#pragma once

#include <QString>

// The version of the program as text: "5.008.5".
QString versionString();

// The three numbers of the version: 5, 8 and 5.
int versionMajor();
int versionMinor();
int versionBuild();

// The version comparison of the update notice: true when major > 5, or the
// major is 5 and minor < 8, or the version is 5.8 with build < 6.
bool versionCheck(int major, int minor, int build);
