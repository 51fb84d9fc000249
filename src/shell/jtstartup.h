#pragma once

// The application's identity: organisation, name, version and the INI
// settings format. Called before anything reads the settings.
void applyApplicationIdentity();

// Empties the values of the user's settings files (the application's, the
// organisation's and the "jteAdjust" file shared with the host add-ins) that
// Qt's settings reader cannot read without crashing. Called after the
// identity is applied and before any settings object is made.
void repairSettingsFiles();
