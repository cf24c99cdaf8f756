#pragma once
// Restarting the computer at the end of setup, and whether setup may change the system at all.

// Enables the shutdown privilege of this process and asks for a restart.
void RestartTheSystem();

// True when this process runs with administrator rights (its token holds the administrators'
// group enabled); every step needs them.
bool RunsAsAdministrator();
