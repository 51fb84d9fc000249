#pragma once

// The application's identity: organisation, name, version and the
// program's settings format. Called before anything reads the settings.
void applyApplicationIdentity();

// Drops the damaged values (see jtsettingsfilecheck.h) of the user's
// settings files (the application's, the organisation's and the
// "jteAdjust" file shared with the host add-ins); a file that cannot be
// rewritten (a read-only folder, a full disk) is left as it was. The
// system-wide files that Qt reads where the user's lack a key are checked
// too but never written. Either way the program's settings format reads
// every file without its damaged values, and the damaged keys are logged.
// Called after the identity is applied.
void checkSettingsFiles();
