/*
 * Runs the installation as a fixed table of steps, meant for a worker thread that reports to the
 * wizard window by posted messages. Install first refuses a language the package lacks, asks
 * running programs to exit, drives the device service and prepares the driver. It then runs each
 * step whose condition holds and stops at the first failing step that has a failure code. The
 * outcome is kept for ExitCode and failureText_ holds the text shown; the install record is loaded
 * at construction and grows with each step.
 */
#include "install_sequence.h"

#include "debug_output.h"
#include "installer_switches.h"
#include "profile_text.h"
#include "service_control.h"
#include "setup_messages.h"
#include "setup_names.h"
#include "wizard_data.h"

namespace {

enum class StepCondition { Always, Plugins, Update };

} // namespace

// One row of the sequence: its log name, its procedure, when it runs, the code shown when it
// fails (none: its result is not looked at) and the progress posted after it succeeded.
struct InstallStep {
    const wchar_t* name;
    unsigned (InstallSequence::*run)();
    StepCondition condition;
    const wchar_t* failureCode;
    int progressAfter; // 0: none
};

namespace {

// The steps run in this order; STEP8 and STEP8.1 share one failure code, and only STEP10 has
// progress posted from the loop, the others post their own.
const InstallStep kSteps[] = {
    {L"STEP1", &InstallSequence::Install_FilterDriver, StepCondition::Always,
     L"(Code = 0x80000001)", 0},
    {L"STEP2", &InstallSequence::Install_DeviceService, StepCondition::Always,
     L"(Code = 0x80000002)", 0},
    {L"STEP3", &InstallSequence::Install_Application, StepCondition::Always, L"(Code = 0x80000003)",
     0},
    {L"STEP4", &InstallSequence::Install_Uninstaller, StepCondition::Always, L"(Code = 0x80000004)",
     0},
    {L"STEP5", &InstallSequence::Copy_SupportFiles, StepCondition::Always, L"(Code = 0x80000005)",
     0},
    {L"STEP6", &InstallSequence::Copy_UserManual, StepCondition::Always, nullptr, 0},
    {L"STEP7", &InstallSequence::Copy_PluginFolder, StepCondition::Plugins, L"(Code = 0x80000007)",
     0},
    {L"STEP8", &InstallSequence::Install_EffectApp, StepCondition::Plugins, L"(Code = 0x80000008)",
     0},
    {L"STEP8.1", &InstallSequence::Install_SoundEffectApp, StepCondition::Plugins,
     L"(Code = 0x80000008)", 0},
    {L"STEP9", &InstallSequence::StepActivateDriver, StepCondition::Always, nullptr, 0},
    {L"STEP10", &InstallSequence::Install_KB3033929, StepCondition::Update, L"(Code = 0x80000006)",
     100},
};

// A 250-character warning plus "(Code = 0x80000001)", 19 characters, is 269 long and is cut back
// to 255, losing the end of the code.
const size_t kFailureTextLength = 255; // a buffer of 256 wide characters

} // namespace

InstallSequence::InstallSequence(const SetupState& state, HWND window)
    : state_(state), window_(window),
      devices_(MakeDeviceOperations(ChooseDeviceOperations(state.is64), state.usbIds)),
      completionSound_([] { Beep(500, 100); }) {
    // An installation over an earlier one keeps what that one recorded.
    record_.Load(InstallRecordPath());
}

void InstallSequence::PostProgress(int percent) const {
    // Posted, not sent, so the worker thread never waits on the window; without a window nothing
    // is posted.
    if (window_) PostMessageW(window_, WM_INSTALL_PROGRESS, static_cast<WPARAM>(percent), 0);
}

void InstallSequence::ShowMessage(const std::wstring& text) const {
    SetupMessageBox(window_, text, MB_OK, state_.suppressMessageBoxes);
}

// The manual step copies the chosen language's manual folder, so the choice, read from the
// user's own file, must name one of the package's language folders (or none).
bool InstallSequence::ChosenLanguageIsPackaged() const {
    std::wstring language;
    ReadProfileText(state_.userDataFolder + kAppConfigFileName, L"Language", L"DefaultLanguage",
                    language);
    // An empty choice is accepted, since then the manual step has no language folder to copy.
    return language.empty() || IsPackageLanguage(state_.folders, language);
}

int InstallSequence::ExitCode() const {
    switch (outcome_) {
    case InstallOutcome::Installed:
        return RestartNeeded() ? ExitRestartNeeded : ExitInstalled;
    case InstallOutcome::LanguageRefused:
    case InstallOutcome::OldDriverAtWork:
        return ExitCheckFailed;
    case InstallOutcome::StepFailed:
        break;
    }
    // Also the value for any outcome the switch does not name.
    return ExitStepFailed;
}

unsigned InstallSequence::StepActivateDriver() {
    // Wraps the procedure so that it fits the table's signature; the result is always success.
    ActivateDriver();
    return InstallStepOk;
}

void BroadcastAppExit() {
    DWORD_PTR ignored = 0;
    // Goes to every top-level window, waiting at most 100 ms on each and skipping hung ones; the
    // result is ignored.
    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(kAppExitMessageName), 0, 0,
                        SMTO_NORMAL | SMTO_ABORTIFHUNG, 100, &ignored);
}

InstallOutcome InstallSequence::Install() {
    DebugPrint(L"==> %s\n", L"TMainForm::Install");
    // Cleared so that a second run does not keep an earlier text.
    failureText_.clear();
    if (!ChosenLanguageIsPackaged()) {
        failureText_ = L"The chosen language is not one of the package's languages.";
        DebugPrint(L"***** %s *****\n", failureText_);
        ShowMessage(failureText_);
        return outcome_ = InstallOutcome::LanguageRefused;
    }
    // Nothing has been changed before this point, so a refused language leaves the system as it
    // was.
    BroadcastAppExit();
    // These results are not looked at; of the preparations, only PrepareDriver can stop the
    // installation.
    ControlTheService(kDeviceServiceName, ServiceControlStart);
    ControlTheService(kDeviceServiceName, kServicePrepareCode);
    ControlTheService(kDeviceServiceName, ServiceControlStop);
    if (!PrepareDriver()) {
        // Unlike the language refusal, no message box is shown here; the warning is only kept for
        // the caller.
        failureText_ = state_.Text(LabelWarning1);
        DebugPrint(L"***** The old extension driver is still at work: nothing installed *****\n");
        return outcome_ = InstallOutcome::OldDriverAtWork;
    }
    PostProgress(1);
    std::wstring failureText = state_.Text(LabelWarning2).substr(0, kFailureTextLength);

    for (const InstallStep& step : kSteps) {
        bool runs = step.condition == StepCondition::Always ||
                    (step.condition == StepCondition::Plugins && state_.pluginFlag == 1) ||
                    (step.condition == StepCondition::Update && state_.updateFlag == 1);
        if (!runs) continue;
        DebugPrint(L"===== Install %s =====\n", step.name);
        unsigned result = (this->*step.run)();
        // A step without a failure code has its result ignored and posts no progress.
        if (!step.failureCode) continue;
        if (result != InstallStepOk) {
            DebugPrint(L"***** Install %s failed %s, result 0x%08X *****\n", step.name,
                       step.failureCode, result);
            failureText_ = (failureText + step.failureCode).substr(0, kFailureTextLength);
            ShowMessage(failureText_);
            return outcome_ = InstallOutcome::StepFailed;
        }
        // When the update step does not run, 100 is not posted from here.
        if (step.progressAfter) PostProgress(step.progressAfter);
    }
    if (RestartNeeded()) DebugPrint(L"##### A device restart needs a restart of the system\n");
    DebugPrint(L"##### Installed\n");
    if (completionSound_) completionSound_();
    return outcome_ = InstallOutcome::Installed;
}

DWORD WINAPI InstallThreadProc(LPVOID parameter) {
    auto* sequence = static_cast<InstallSequence*>(parameter);
    sequence->Install();
    // Waits half a second before telling the window the work is done; the sequence has to outlive
    // the thread, since its pointer is used to the end.
    Sleep(500);
    if (sequence->Window()) PostMessageW(sequence->Window(), WM_INSTALL_FINISHED, 0, 0);
    return 0;
}
