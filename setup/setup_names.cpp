/*
 * Defines the shared names and the payload resource numbers and types that setup_names.h declares;
 * each payload is found in setup's own module by its number and type together.
 */
#include "setup_names.h"

const wchar_t kSoftwareKeyName[] = L"TRV 42xx Software";
const wchar_t kAppExitMessageName[] = L"WM_TRV42xxAPP_EXIT";
const wchar_t kMessageBoxCaption[] = L"Install";

const wchar_t kFilterDriverName[] = L"Polder";
const wchar_t kDeviceServiceName[] = L"Meridel";
const wchar_t kExtensionInterfacePath[] = L"\\\\.\\Class#UsbAudioExtension&7A39&00";
const wchar_t kUpdatePackageName[] = L"KB3033929";
const wchar_t kUpdatePackageFileName[] = L"Windows6.1-KB3033929-x64.msu";
const wchar_t kUninstallKeyPath[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TRV42xxAudioExt";

// Each 32-bit and 64-bit pair shares a type and differs only in number, and the three APP payloads
// are likewise told apart by number alone.
const PayloadResource kDriver32Payload{102, L"DRIVER"};
const PayloadResource kDriver64Payload{103, L"DRIVER"};
const PayloadResource kService32Payload{105, L"Service"};
const PayloadResource kService64Payload{106, L"Service"};
const PayloadResource kPanelPayload{107, L"APP"};
const PayloadResource kUninstallerPayload{108, L"UNINSTALL"};
const PayloadResource kUpdatePayload{110, L"WindowPatch"};
const PayloadResource kEffectAppPayload{111, L"APP"};
const PayloadResource kSoundEffectAppPayload{112, L"APP"};
