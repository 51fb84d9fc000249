#pragma once

#include <QString>

// Whether the keyboard modifier is held, as the application last saw it.
bool IsSHIFTpressed();
bool IsCTRLpressed();
bool IsALTpressed();

// The program is the desktop variant.
bool mobile();
bool desktop();
QString mobileStyleSheet();
