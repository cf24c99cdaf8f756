#pragma once
// Restarting the computer at the end of setup.

// Enables the shutdown privilege of this process and asks for a restart.
void RestartTheSystem();
