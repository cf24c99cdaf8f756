// Loads each library named on its command line by its bare name, with the platform's ordinary
// search: the witness that a library planted beside a program would be found.
#include <windows.h>
#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    int missing = 0;
    for (int i = 1; argv && i < count; ++i)
        if (!LoadLibraryW(argv[i])) ++missing;
    LocalFree(argv);
    return missing;
}
