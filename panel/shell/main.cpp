/*
 * Windows entry point that calls RestrictLibrarySearchToSystem first and then returns
 * KestrelMain's result.
 */
#include "shell/entry_point.h"

#include "library_search.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    RestrictLibrarySearchToSystem();
    return KestrelMain();
}
