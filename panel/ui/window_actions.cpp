#include "ui/window_actions.h"

#include "application.h"
#include "effects/panel_features.h"
#include "file_dialog.h"
#include "form.h"
#include "image.h"
#include "ui/about_form.h"
#include "ui/language_view.h"
#include "ui/lighting_page.h"
#include "ui/skin_view.h"

namespace {
const wchar_t kProfileFilter[] = L"INI (*.ini)|*.ini";
} // namespace

// Without a device the tabs only warn; without a lighting page the LED tab leaves the page as
// it is (its click opens the dialog).
void WindowActions::ChangePage(int page) {
    if (!device_.m_bDevicePresent) {
        ShowWarning(L"LabelWarning");
        return;
    }
    if (page == kPageLED && features_.lighting.LEDPageMode() != 1) return;
    state_.currentPage = page;
    if (OnStatesChanged) OnStatesChanged();
    Application().ProcessMessages();
    if (page == kPageMic) {
        Application().ProcessMessages();
        features_.microphone.StartLevelMeter();
    } else {
        features_.microphone.StopLevelMeter();
        if (page == kPageEQ) features_.effects.ReapplySwitches(false);
        if (page == kPage3D) features_.effects.ReapplySwitches(true);
    }
    Application().ProcessMessages();
    if (OnPageShown) OnPageShown();
}

void WindowActions::CloseToTray() {
    if (OnCloseClick) OnCloseClick();
}

void WindowActions::Minimize() {
    if (OnMinimizeClick) OnMinimizeClick();
}

// A profile that could not be written is told: the file is as it was.
void WindowActions::SaveProfileFromMenu() {
    std::wstring target;
    const int result =
        features_.profiles.ExportProfile([&](const std::wstring& folder, std::wstring& chosen) {
            std::wstring name = chosen.substr(chosen.rfind(L'\\') + 1);
            const bool answered =
                SaveFileDialog(form_.Handle(), kProfileFilter, folder, name, chosen);
            target = chosen;
            return answered;
        });
    if (result == 3) ShowMessage(L"LabelSaveFailed", target);
}

void WindowActions::LoadProfileFromMenu() {
    features_.profiles.ImportProfile([this](const std::wstring& folder, std::wstring& chosen) {
        return OpenFileDialog(form_.Handle(), kProfileFilter, folder, chosen);
    });
}

// The About window takes its caption, texts and logo from the current language and skin each
// time it opens.
void WindowActions::OpenAboutWindow() {
    TAboutForm* about = lighting_.AboutWindow();
    if (!device_.m_bDevicePresent || !about) return;
    about->SetCaption(language_.MenuCaption(L"LabelMenu3", L"About"));
    const TextItem* found = language_.Texts().Find(L"LabelAbout");
    const TextItem* foundWeb = language_.Texts().Find(L"LabelWeb");
    TextItem text = found ? *found : TextItem();
    TextItem web = foundWeb ? *foundWeb : TextItem();
    // The window scales with the skin's class, as the main window's picture does.
    double scale = 1.0;
    if (auto* main = static_cast<Image*>(form_.FindByName(L"MainFormImage"));
        main && !main->GetPicture().Empty())
        scale = main->GetPicture().Width() / 819.0;
    about->Prepare(text, web, language_.Texts(), skin_.Settings().Item(L"About", L"LogoImage"),
                   skin_.Folder(), scale);
    about->ShowModal();
}

void WindowActions::ShowMessage(const wchar_t* textKey, const std::wstring& detail) {
    const TextItem* item = language_.Texts().Find(textKey);
    std::wstring text = item ? item->Text : std::wstring();
    if (!detail.empty()) text += (text.empty() ? L"" : L"\n\n") + detail;
    std::wstring title = settings_.config ? settings_.config->InstallAppTitle : std::wstring();
    MessageBoxW(form_.Handle(), text.c_str(), title.c_str(), MB_OK | MB_ICONEXCLAMATION);
}
