#pragma once
// Names from the configuration and the user's files become parts of paths that elevated
// programs write and delete. A plain name stays in the folder it is joined to.
#include <string>

// True for a non-empty file or folder name without separators, drive or stream colons,
// characters the file system refuses, a trailing dot or space (which the platform drops, so
// "..." would act as ".."), and without a device name (CON, NUL, COM1 and the like).
bool IsPlainName(const std::wstring& name);
