#pragma once

// The application's identity: organisation, name, version and the INI
// settings format. Called before anything reads the settings.
void applyApplicationIdentity();

// Drops the values of the user's settings files (the application's, the
// organisation's and the "jteAdjust" file shared with the host add-ins) that
// Qt's settings reader cannot read without crashing. When a file cannot be
// rewritten (a read-only folder, a full disk), it is left as it was and Qt
// reads all three files for this run from private copies, the repaired
// text in its place; what the run changes in the settings is then not
// kept. Called after the identity is applied and before any settings
// object is made.
void repairSettingsFiles();
