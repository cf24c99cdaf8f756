#pragma once
// Setup's message boxes. With "/SUPPRESSMSGBOXES" a box is not shown and takes its default
// answer; either way its text goes to the debug output, so that the log holds it.
#include <windows.h>

#include <string>

int SetupMessageBox(HWND owner, const std::wstring& text, UINT type, bool suppressed);
