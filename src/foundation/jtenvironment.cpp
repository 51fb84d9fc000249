/*
 * Answers modifier-key queries from the application's last known keyboard state, and gives fixed
 * desktop answers to the platform queries, with a white widget background as the mobile style
 * sheet.
 */
#include "foundation/jtenvironment.h"

#include <QGuiApplication>

namespace {
bool modifierHeld(Qt::KeyboardModifier modifier)
{
    return QGuiApplication::keyboardModifiers().testFlag(modifier);
}
} // namespace

bool IsSHIFTpressed()
{
    return modifierHeld(Qt::ShiftModifier);
}

bool IsCTRLpressed()
{
    return modifierHeld(Qt::ControlModifier);
}

bool IsALTpressed()
{
    return modifierHeld(Qt::AltModifier);
}

bool mobile()
{
    return false;
}

bool desktop()
{
    return true;
}

QString mobileStyleSheet()
{
    return QStringLiteral("QWidget {background-color: white;}");
}
