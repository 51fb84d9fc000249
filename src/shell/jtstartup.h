#pragma once

// The application's identity: organisation, name, version and the INI
// settings format. Called before anything reads the settings.
void applyApplicationIdentity();
