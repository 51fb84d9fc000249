#pragma once

// The application's identity: organisation, name, version and the
// program's settings format. Called before anything reads the settings.
void applyApplicationIdentity();

// Checks the user's settings files (the application's, the organisation's
// and the "jteAdjust" file shared with the host add-ins) and the
// system-wide files that Qt reads where those lack a key. A file that is no
// regular file or link to one is neither read nor written (see
// jtsettingsplaces.h): the program starts with the defaults for it. The
// damaged values (see jtsettingsfilecheck.h) of the user's files are
// dropped; a file that cannot be rewritten (a read-only folder, a full
// disk) is left as it was, and the system-wide files are never written.
// Either way the program's settings format reads every file without its
// damaged values, and the damaged keys are logged. Called after the
// identity is applied, before any other settings are read.
void checkSettingsFiles();
