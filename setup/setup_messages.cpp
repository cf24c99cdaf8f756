/*
 * Every message is logged first; a suppressed box returns IDYES for a yes/no box, otherwise IDOK.
 */
#include "setup_messages.h"

#include "debug_output.h"
#include "setup_names.h"

int SetupMessageBox(HWND owner, const std::wstring& text, UINT type, bool suppressed) {
    DebugPrint(L"##### Message: %s\n", text);
    if (!suppressed) return MessageBoxW(owner, text.c_str(), kMessageBoxCaption, type);
    return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
}
