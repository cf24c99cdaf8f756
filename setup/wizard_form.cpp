/*
 * Builds and runs the three-page setup wizard: language choice, progress and finish. The
 * constructor lays out the controls and loads the setup state. FormShow runs the preparation once,
 * fills the language list and applies the language texts, and "Next >" starts an InstallSequence
 * on a worker thread. WndProc receives WM_INSTALL_PROGRESS and WM_INSTALL_FINISHED on the window's
 * thread; InstallFinished waits for the worker, takes its outcome and exit code and shows the
 * finish page. ShowPage alone decides what each page shows, and DefaultButton answers both the
 * buttons' default flags and the dialog keys.
 */
#include "wizard_form.h"

#include "application.h"
#include "background_form.h"
#include "debug_output.h"
#include "exception.h"
#include "fs_redirection.h"
#include "profile_text.h"
#include "plain_name.h"
#include "program_path.h"
#include "setup_messages.h"
#include "system_restart.h"
#include "unattended_setup.h"
#include "wizard_data.h"

#include <shellapi.h>

namespace {

// All four buttons share this row and size; only their left edges differ, and those are passed to
// the button lambda in the constructor.
const int kButtonTop = 119;
const int kButtonWidth = 75;
const int kButtonHeight = 25;

// The window's fixed frame in pixels, with the system's button-face colour as its background.
FormDesign WizardDesign() {
    FormDesign design;
    design.className = L"TMainForm";
    design.caption = L"TRV 7.1 USB Audio Setup";
    design.width = 430;
    design.height = 153;
    design.background = GetSysColor(COLOR_BTNFACE);
    return design;
}

// Adds a label to the form and returns the form's reference to it. ApplyTexts later replaces the
// caption, and replaces the font and position only where the language file gives them.
Label& AddLabel(Form& form, const wchar_t* name, const wchar_t* text, int left, int top) {
    Label& label = form.Add<Label>(name);
    label.SetFontName(L"Tahoma");
    label.SetFontSize(8);
    label.SetCaption(text);
    label.SetLeft(left);
    label.SetTop(top);
    return label;
}

} // namespace

TMainForm::TMainForm(TBackgroundForm& background)
    : Form(WizardDesign()), background_(background),
      SelectLangLabel(AddLabel(*this, L"SelectLangLabel", L"Select Language :", 16, 54)),
      VersionLabel(AddLabel(*this, L"VersionLabel", L"Select language version of 7.1 USB", 16, 14)),
      AudioExtLabel(AddLabel(*this, L"AudioExtLabel", L"Audio Extension for installation", 16, 30)),
      InstallLabel(AddLabel(*this, L"InstallLabel", L"Installing...", 16, 36)),
      RebootLabel(AddLabel(*this, L"RebootLabel",
                           L"Setup will reboot your computer to complete the Install", 16, 20)) {
    DebugPrint(L"==> %s\n", L"TMainForm::TMainForm");
    // A fixed dialog frame with the system menu only, owned by the background window so that it
    // always stays in front of it.
    SetWindowLongPtrW(Handle(), GWL_STYLE,
                      GetWindowLongPtrW(Handle(), GWL_STYLE) & ~WS_MINIMIZEBOX);
    SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(background.Handle()));

    // A false result is not acted on here. It is kept in foldersKnown_ and handed to
    // PrepareInstallation once the window is first shown.
    foldersKnown_ = LoadSetupState(state_, OwnProgramPath());
    icon_.reset(static_cast<HICON>(LoadImageW(
        nullptr, (state_.folders.SourceFolderFullPath + state_.folders.InstallIconFileName).c_str(),
        IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)));
    // If the icon file cannot be loaded, icon_ stays empty and the window and application keep
    // their default icons.
    if (icon_) {
        Application().SetIcon(icon_.get());
        SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.get()));
        SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_.get()));
    }
    Application().SetTitle(state_.folders.InstallAppTitle);

    // A negative height asks for the character height: 8 points at 96 dots per inch gives
    // MulDiv(8, 96, 72) = 768/72 = 10.67, rounded to 11 pixels.
    font_.reset(CreateFontW(-MulDiv(8, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma"));
    // Every button shares font_. font_ is declared before the button members, so it is destroyed
    // after them.
    auto button = [&](const wchar_t* name, const wchar_t* caption, int id, int left) {
        auto b = std::make_unique<Button>(*this, name, caption, id);
        b->SetBounds(left, kButtonTop, kButtonWidth, kButtonHeight);
        b->SetFont(font_.get());
        b->SetVisible(true);
        return b;
    };
    ComboBox = std::make_unique<::ComboBox>(*this, L"ComboBox");
    ComboBox->SetBounds(16, 74, 153, 200);
    ComboBox->SetFont(font_.get());
    // Every selection change persists the folder and reloads the texts through ComboBoxChange.
    ComboBox->OnChange = [this](::ComboBox&) { ComboBoxChange(); };
    ProgressBar = std::make_unique<::ProgressBar>(*this, L"ProgressBar");
    ProgressBar->SetBounds(16, 60, 361, 25);
    RebootRadioButton =
        std::make_unique<RadioButton>(*this, L"RebootRadioButton", L"Yes, reboot now");
    RebootRadioButton->SetBounds(16, 56, 250, 17);
    RebootRadioButton->SetFont(font_.get());
    NoRebootRadioButton =
        std::make_unique<RadioButton>(*this, L"NoRebootRadioButton", L"No, reboot later");
    NoRebootRadioButton->SetBounds(16, 76, 250, 17);
    NoRebootRadioButton->SetFont(font_.get());
    // With "No" checked and both radio buttons kept hidden by ShowPage, FinishBitBtnClick takes
    // its panel branch unless something checks the reboot button.
    NoRebootRadioButton->SetChecked(true);
    // Created in tab order: the buttons follow the page's controls.
    BackBitBtn = button(L"BackBitBtn", L"< Back", BackButtonId, 8);
    NextBitBtn = button(L"NextBitBtn", L"Next >", NextButtonId, 120);
    FinishBitBtn = button(L"FinishBitBtn", L"Finish", FinishButtonId, 232);
    CancelBitBtn = button(L"CancelBitBtn", L"Cancel", CancelButtonId, 339);
    // "< Back" starts hidden and disabled, and nothing in this form makes it visible again.
    BackBitBtn->SetEnabled(false);
    BackBitBtn->SetVisible(false);
    FinishBitBtn->SetEnabled(false);
    NextBitBtn->OnClick = [this](Button&) { NextBitBtnClick(); };
    BackBitBtn->OnClick = [this](Button&) { BackBitBtnClick(); };
    CancelBitBtn->OnClick = [this](Button&) { CancelBitBtnClick(); };
    FinishBitBtn->OnClick = [this](Button&) { FinishBitBtnClick(); };
    // Auto size is off so the label keeps a fixed box, even when InstallFinished puts a longer
    // failure text in it.
    RebootLabel.SetAutoSize(false);
    RebootLabel.SetBounds({16, 20, 398, 30});
    // The first page is shown here with the built-in texts. FormShow shows it again once the
    // language texts are applied.
    ShowPage(0);
    CenterOnScreen();
}

TMainForm::~TMainForm() = default;

// A zero-timeout wait returns WAIT_TIMEOUT only while the thread has not ended. The result is
// false before any worker exists and after the thread exits.
bool TMainForm::InstallRunning() const {
    return worker_ && WaitForSingleObject(worker_.get(), 0) == WAIT_TIMEOUT;
}

// Labels are hidden whenever HidesLabel accepts their current caption, so the page's texts decide
// their visibility. This is why ApplyTexts calls ShowPage again after changing captions.
void TMainForm::ShowPage(int page) {
    page_ = page;
    for (Label* label : {&SelectLangLabel, &VersionLabel, &AudioExtLabel})
        label->SetVisible(page == 0 && !HidesLabel(label->Caption()));
    ComboBox->SetVisible(page == 0);
    InstallLabel.SetVisible(page == 1 && !HidesLabel(InstallLabel.Caption()));
    ProgressBar->SetVisible(page == 1);
    RebootLabel.SetVisible(page == 2 && !HidesLabel(RebootLabel.Caption()));
    // The restart choice stays hidden: the design always starts the panel.
    RebootRadioButton->SetVisible(false);
    NoRebootRadioButton->SetVisible(false);
    // At most one button carries the default style. On the install page none does, so Return does
    // nothing while the worker runs.
    for (Button* b : {BackBitBtn.get(), NextBitBtn.get(), FinishBitBtn.get(), CancelBitBtn.get()})
        b->SetDefault(b == DefaultButton());
    // The whole client area is invalidated and erased so that controls hidden by this page leave
    // nothing behind.
    InvalidateRect(Handle(), nullptr, TRUE);
}

Button* TMainForm::DefaultButton() const {
    // Page 0 maps to Next, page 2 to Finish, and the install page to no button at all.
    if (page_ == 0) return NextBitBtn.get();
    if (page_ == 2) return FinishBitBtn.get();
    return nullptr;
}

void TMainForm::FormShow() {
    // Show events after the first one do nothing, so preparation and a silent install start at
    // most once.
    if (shown_) return;
    shown_ = true;
    DebugPrint(L"==> %s\n", L"TMainForm::FormShow");
    background_.PlaceAtTopLeft();
    // Copied before Prepare so that messages raised during preparation already honour the switch.
    state_.suppressMessageBoxes = switches_.suppressMsgBoxes;
    if (!Prepare()) {
        // exitCode_ holds the code PrepareInstallation returned, so the process ends with the
        // reason setup stopped.
        PostQuitMessage(exitCode_);
        return;
    }
    ShowPage(0);
    NextBitBtn->SetFocus();
    std::wstring language;
    // The saved choice comes from the per-user configuration that ComboBoxChange writes.
    ReadProfileText(state_.userDataFolder + kAppConfigFileName, L"Language", L"DefaultLanguage",
                    language);
    FillLanguageList(language);
    // A user who never chose a language gets the texts of the entry shown, not none at all; so
    // does a choice that is no plain folder name (it is refused before the steps).
    if (!IsPlainName(language)) language.clear();
    // For example, with no saved language and LanguageIndexFor selecting entry 0, the first listed
    // folder's texts are loaded.
    if (language.empty() && ComboBox->ItemIndex() >= 0)
        language = OriginalComboBox[static_cast<size_t>(ComboBox->ItemIndex())];
    // A bad integer is only remembered here. Texts, flags and defaults are still applied before
    // the throw below.
    std::wstring badKey = LoadSetupTexts(state_.folders, language, state_.texts);
    ApplyTexts();
    ReadInstallFlags(state_);
    SaveDefaultSettings(state_.folders.SourceFolderFullPath);
    Sleep(100);
    // A silent run skips the language page: the antivirus tip is shown (unless boxes are
    // suppressed) and the install starts at once. The exception below can still follow once the
    // worker is running.
    if (switches_.silent) {
        if (!state_.Text(AntivirusTip).empty()) Message(state_.Text(AntivirusTip));
        StartInstall();
    }
    // A bad number in the language file is reported once everything else is prepared.
    if (!badKey.empty())
        throw EConvertError(L"'" + badKey + L"' holds a value that is not a valid integer");
}

// What comes before anything is written, and the user data folder with the language of the
// command line. False (with the exit code) when setup must not go on.
bool TMainForm::Prepare() {
    // Any code other than ExitInstalled stops setup and becomes the exit code. On success the code
    // is reset so that closing before the install ends reports a cancel.
    exitCode_ = PrepareInstallation(
        state_, switches_.language, foldersKnown_,
        [this](const std::wstring& text) { Message(text, MB_OK | MB_ICONERROR); });
    if (exitCode_ != ExitInstalled) return false;
    exitCode_ = ExitCancelled;
    return true;
}

// Every box is owned by the wizard window and obeys the suppress switch from the command line.
int TMainForm::Message(const std::wstring& text, UINT type) {
    return SetupMessageBox(Handle(), text, type, switches_.suppressMsgBoxes);
}

void TMainForm::FillLanguageList(const std::wstring& preselection) {
    // The selection is cleared before the items so no stale index points past the emptied list.
    ComboBox->SetItemIndex(-1);
    ComboBox->Clear();
    OriginalComboBox.clear();
    std::vector<LanguageChoice> list = LanguageList(state_.folders);
    for (const LanguageChoice& choice : list) {
        // OriginalComboBox is filled in step with the items: entry i shows the display name and
        // OriginalComboBox[i] holds its folder. ComboBoxChange and FormShow both rely on this.
        OriginalComboBox.push_back(choice.folder);
        ComboBox->AddItem(choice.displayName);
    }
    ComboBox->SetItemIndex(LanguageIndexFor(list, preselection));
}

void TMainForm::ApplyTexts() {
    const SetupTexts& t = state_.texts;
    // Button captions are always replaced; buttons take no layout fields from the language file.
    const std::pair<Button*, SetupTextKey> buttons[] = {{BackBitBtn.get(), LabelBackBtn},
                                                        {NextBitBtn.get(), LabelNextBtn},
                                                        {FinishBitBtn.get(), LabelFinishBtn},
                                                        {CancelBitBtn.get(), LabelCancelBtn}};
    for (const auto& b : buttons)
        b.first->SetCaption(t[b.second].text);
    const std::pair<Label*, SetupTextKey> labels[] = {{&SelectLangLabel, LabelSelectLang},
                                                      {&VersionLabel, LabelVersion},
                                                      {&AudioExtLabel, LabelAudioExt},
                                                      {&InstallLabel, LabelInstall},
                                                      {&RebootLabel, LabelReboot}};
    for (const auto& l : labels) {
        const SetupTextEntry& e = t[l.second];
        Label& label = *l.first;
        label.SetCaption(e.text);
        // Each optional field overrides the label only when the entry has it, so a missing one
        // keeps the label's current value.
        if (e.hasUpColour) label.SetFontColor(e.upColour);
        if (e.hasFontName) label.SetFontName(e.fontName);
        if (e.hasFontSize) label.SetFontSize(e.fontSize);
        if (e.hasLeft) label.SetLeft(e.left);
        if (e.hasTop) label.SetTop(e.top);
        if (e.hasWidth) label.SetWidth(e.width);
        if (e.hasHeight) label.SetHeight(e.height);
    }
    RebootRadioButton->SetCaption(t[LabelRebootRadioBtn].text);
    NoRebootRadioButton->SetCaption(t[LabelNoRebootRadioBtn].text);
    // For example, a title "Setup" and version "1.2" give the caption "Setup (V1.2)".
    SetCaption(t[LabelTitle].text + L" (V" + state_.version + L")");
    ShowPage(page_);
}

void TMainForm::LoadAndApplyTexts(const std::wstring& language) {
    // The texts are applied even when a key is bad, and only then the error is thrown.
    std::wstring badKey = LoadSetupTexts(state_.folders, language, state_.texts);
    ApplyTexts();
    if (!badKey.empty())
        throw EConvertError(L"'" + badKey + L"' holds a value that is not a valid integer");
}

void TMainForm::ComboBoxChange() {
    int index = ComboBox->ItemIndex();
    // The index is -1 when nothing is selected, and it is checked against the folder list before
    // indexing.
    if (index < 0 || index >= static_cast<int>(OriginalComboBox.size())) return;
    const std::wstring folder = OriginalComboBox[static_cast<size_t>(index)];
    // The choice is kept before the texts are applied, so a faulty language file cannot lose it.
    WriteProfileText(state_.userDataFolder + kAppConfigFileName, L"Language", L"DefaultLanguage",
                     folder);
    LoadAndApplyTexts(folder);
}

void TMainForm::NextBitBtnClick() {
    // Next acts only on the language page.
    if (page_ != 0) return;
    const std::wstring& tip = state_.Text(AntivirusTip);
    // The first press with a tip only shows the tip. The flag lives in the setup state, so the
    // second press starts the install.
    if (!tip.empty() && !state_.antivirusTipShown) {
        Message(tip);
        state_.antivirusTipShown = true;
        return;
    }
    StartInstall();
}

void TMainForm::StartInstall() {
    ShowPage(1);
    // The install page is entered before the worker starts, so progress messages find the progress
    // bar visible.
    BackBitBtn->SetEnabled(false);
    NextBitBtn->SetEnabled(false);
    // Cancelling would end the program in the middle of a step and leave half a file behind.
    CancelBitBtn->SetEnabled(false);
    // The close box is refused while a step runs, as "Cancel" is.
    EnableMenuItem(GetSystemMenu(Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // sequence_ is owned by the form and handed to the thread as a raw pointer, so it must outlive
    // the thread. InstallFinished waits for the thread before reading it.
    sequence_ = std::make_unique<InstallSequence>(state_, Handle());
    worker_.reset(CreateThread(nullptr, 0, InstallThreadProc, sequence_.get(), 0, nullptr));
}

void TMainForm::BackBitBtnClick() {
    // Steps back one page, from 1 to 0 or from 2 to 1, and re-enables Next. It does nothing on
    // page 0.
    if (page_ == 1 || page_ == 2) {
        ShowPage(page_ - 1);
        BackBitBtn->SetEnabled(false);
        NextBitBtn->SetEnabled(true);
    }
}

void TMainForm::CancelBitBtnClick() {
    // Posting WM_CLOSE sends Cancel through the same running-install check as the close box.
    PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

void TMainForm::FinishBitBtnClick() {
    const bool installed = sequence_ && sequence_->Outcome() == InstallOutcome::Installed;
    if (RebootRadioButton->Checked()) {
        RestartTheSystem();
    } else if (installed) {
        // Only a panel that this run installed is started.
        const std::wstring panel =
            state_.folders.InstallFolderFullPath + state_.folders.APPFileName + L".exe";
        // The path is quoted so that a program path with spaces reaches the panel as one argument.
        const std::wstring parameter = L"\"" + OwnProgramPath() + L"\"";
        ShellExecuteW(nullptr, L"open", panel.c_str(), parameter.c_str(), nullptr, SW_HIDE);
    }
    // The wizard closes on Finish whichever branch was taken, even when nothing was started.
    PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

// The finish page tells how the run ended: after an abort or a failed step the failure text
// with its code stands where the restart text would.
void TMainForm::InstallFinished() {
    // WM_INSTALL_FINISHED may arrive before the thread has exited, so the wait ensures the worker
    // no longer touches the sequence before its outcome is read.
    if (worker_) WaitForSingleObject(worker_.get(), INFINITE);
    const InstallOutcome outcome = sequence_->Outcome();
    exitCode_ = sequence_->ExitCode();
    DebugPrint(L"##### Setup ends with exit code %d\n", exitCode_);
    if (outcome != InstallOutcome::Installed) {
        RebootLabel.SetCaption(sequence_->FailureText());
        // RGB(0xC0, 0, 0) is a dark red that marks the failure text.
        RebootLabel.SetFontColor(RGB(0xC0, 0, 0));
    }
    ShowPage(2);
    // Forced visible after ShowPage, because HidesLabel might otherwise hide the failure text.
    if (outcome != InstallOutcome::Installed) RebootLabel.SetVisible(true);
    for (Button* b : {BackBitBtn.get(), NextBitBtn.get(), CancelBitBtn.get()})
        b->SetEnabled(false);
    FinishBitBtn->SetEnabled(true);
    NextBitBtn->SetVisible(false);
    CancelBitBtn->SetVisible(false);
    FinishBitBtn->SetFocus();
    // The close box is grayed in StartInstall and enabled again here, once the worker has ended.
    EnableMenuItem(GetSystemMenu(Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    if (!switches_.silent) return;
    // An unattended run ends at its finish page; it restarts the system itself when a device
    // needs it, unless told not to.
    if (exitCode_ == ExitRestartNeeded && !switches_.noRestart) RestartTheSystem();
    PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

bool TMainForm::WndProc(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
    switch (msg) {
    case WM_INSTALL_PROGRESS:
        // wParam carries the position. ProcessMessages lets the window repaint between updates,
        // and false keeps default handling.
        ProgressBar->SetPosition(static_cast<int>(wParam));
        Application().ProcessMessages();
        return false;
    case WM_INSTALL_FINISHED:
        InstallFinished();
        return false;
    case DM_GETDEFID:
        // The dialog manager asks for the default control: MAKELRESULT(id, DC_HASDEFID) names it,
        // and 0 reports none, as on the install page.
        result = DefaultButton() ? MAKELRESULT(DefaultButton()->Id(), DC_HASDEFID) : 0;
        return true;
    case WM_COMMAND:
        // Return and Escape arrive as IDOK and IDCANCEL; a button only acts while enabled.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // A null target, such as Return on the install page, is swallowed without any action.
            Button* target = LOWORD(wParam) == IDOK ? DefaultButton() : CancelBitBtn.get();
            if (target) target->Click();
            result = 0;
            return true;
        }
        return false;
    case WM_CLOSE:
        // Refused while a step runs: ending there would leave half a file or a stopped service.
        if (InstallRunning()) {
            result = 0;
            return true;
        }
        // Closing the wizard closes the application's main window, which ends the program.
        background_.Close();
        result = 0;
        return true;
    }
    return false;
}

std::wstring TMainForm::InspectExtra() const {
    // Produces a line such as "wizard page=1 progress=40 back=hidden,disabled
    // next=visible,disabled finish=visible,disabled cancel=visible,disabled".
    auto state = [](const NativeControl& c) {
        return std::wstring(c.Visible() ? L"visible" : L"hidden") +
               (c.Enabled() ? L",enabled" : L",disabled");
    };
    return L"wizard page=" + std::to_wstring(page_) + L" progress=" +
           std::to_wstring(ProgressBar->Position()) + L" back=" + state(*BackBitBtn) + L" next=" +
           state(*NextBitBtn) + L" finish=" + state(*FinishBitBtn) + L" cancel=" +
           state(*CancelBitBtn) + L"\n";
}
