/*
 * Ties the window's parts together: the control index, control looks, pointer handling, actions,
 * skin, language, lighting page and sliders. CreateDesign wires their callbacks so that state
 * changes end in RefreshStates and page changes in ApplyPageVisibility. ChooseSkinAndLanguage must
 * run before the menus are built and the skin is loaded, because the skin's resolution folder and
 * the language choice set the paths they read. Skin and language menu clicks reapply everything
 * that depends on them, then save both choices to the per-user config.
 */
#include "ui/main_form_view.h"

#include "application.h"
#include "check_box.h"
#include "device/endpoint_access.h"
#include "device/protocol_pause.h"
#include "effects/panel_features.h"
#include "form.h"
#include "image.h"
#include "menu.h"
#include "ui/skin_files.h"

MainFormView::MainFormView(Form& form, PanelFeatures& features, const ActiveDevice& device)
    : form_(form), features_(features), device_(device) {}

MainFormView::~MainFormView() = default;

void MainFormView::CreateDesign() {
    // The index is created before the pointer binds and before any handler looks up controls.
    index_.Create();
    pointer_.Bind();
    pointer_.OnStatesChanged = [this] { RefreshStates(); };
    pointer_.OnSwatchPressed = [this](Control& swatch) { lighting_.SwatchPressed(swatch); };
    pointer_.OnLedTabClicked = [this] {
        lighting_.TabClicked(device_.m_bDevicePresent);
        RefreshStates();
    };
    actions_.OnStatesChanged = [this] { RefreshStates(); };
    actions_.OnPageShown = [this] { ApplyPageVisibility(state_.currentPage); };
    features_.effects.OnShow = [this] { RefreshStates(); };
    features_.surround.OnShow = [this] { sliders_.PlaceSpeakers(); };
    features_.microphone.OnShow = [this] { RefreshStates(); };
    features_.profiles.OnApplied = [this] {
        RefreshStates();
        ApplyPageVisibility(state_.currentPage);
    };
    // The bee switch is made here in code; ApplySkin places it and ApplyPageVisibility shows it.
    BeeCheckBox = std::make_unique<CheckBox>(form_, L"BeeCheckBox", L"Bee");
    BeeCheckBox->OnClick = [this](CheckBox& box) {
        features_.surround.SetBee(box.Checked());
        RefreshStates();
    };
    ListenToDeviceCheckBox =
        std::make_unique<CheckBox>(form_, L"ListenToDeviceCheckBox", L"Listen");
    // The listen box starts disabled.
    ListenToDeviceCheckBox->SetEnabled(false);
    ListenToDeviceCheckBox->OnClick = [this](CheckBox& box) {
        // Listening is set for the active device's ids, then the audio service restarts and
        // ProtocolPause is called.
        SetCaptureListen(box.Checked(), device_.m_wVid, device_.m_wPid);
        RestartAudioService();
        ProtocolPause(300);
    };
}

// The per-user choice and the screen class decide which skin and language files are read.
void MainFormView::ChooseSkinAndLanguage(const ViewSettings& settings) {
    settings_ = settings;
    // The per-user config path is kept for SaveUserChoices.
    perUserConfig_ = PerUserConfigPath(settings_.config->InstallFolderName);
    UserChoices choices = ReadUserChoices(perUserConfig_);
    // The skin is chosen first because the language's folder sits under the skin's resolution
    // folder.
    skin_.Choose(choices.skin);
    language_.Choose(choices.language, skin_.ResolutionFolder());
}

void MainFormView::BuildLanguageAndSkinMenus(MenuItem& languageMenu, MenuItem& skinMenu) {
    // Building the language menu also records the skin menu, so Apply can set its caption.
    language_.BuildMenu(languageMenu, skinMenu);
    for (auto& item : languageMenu.Items())
        item->OnClick = [this](MenuItem& clicked) {
            language_.ChooseFromMenu(clicked);
            // New texts can change which labels a page shows, so page visibility is reapplied.
            ApplyPageVisibility(state_.currentPage);
            SaveUserChoices();
        };
    skin_.BuildMenu(skinMenu);
    for (auto& item : skinMenu.Items())
        item->OnClick = [this](MenuItem& clicked) { SkinMenuClick(clicked); };
}

void MainFormView::SaveUserChoices() {
    ::SaveUserChoices(perUserConfig_, {skin_.Name(), language_.Name()});
}

void MainFormView::LoadAndApplySkin() {
    skin_.LoadFirst();
    ApplySkin();
    // The language is applied after the skin, over the skinned controls.
    language_.Apply();
    sliders_.StartSpeakersOnSkin();
    // The window was made at its design size; it is centred at the size the skin gave it.
    form_.CenterOnScreen();
}

// A skin that cannot be loaded leaves the window, the check mark and the saved choice as they
// were.
void MainFormView::SkinMenuClick(MenuItem& item) {
    // A skin that cannot be loaded leaves everything as it was.
    if (!skin_.ChooseFromMenu(item)) return;
    ApplySkin();
    language_.Apply();
    RefreshStates();
    ApplyPageVisibility(state_.currentPage);
    sliders_.PlaceThumbs();
    sliders_.MoveSpeakersToNewCircle();
    SaveUserChoices();
}

void MainFormView::ApplySkin() {
    looks_.ShowAll();
    lighting_.ApplySkin(skin_.Settings());
    sliders_.PlaceThumbs();
    skin_.ShowBevels();
    // The bee switch has no skin key: it stands under the speaker buttons, scaled with the
    // window (its design place is 620, 380 in the 819-pixel window).
    Image* main = index_.ImageNamed(L"MainFormImage");
    if (main && BeeCheckBox && !main->GetPicture().Empty()) {
        // The picture's width sets the scale; a 1638-wide picture gives 2, placing the box at
        // 1240, 760 with size 320 by 40.
        double scale = main->GetPicture().Width() / 819.0;
        BeeCheckBox->SetBounds(static_cast<int>(620 * scale), static_cast<int>(380 * scale),
                               static_cast<int>(160 * scale), static_cast<int>(20 * scale));
    }
    skin_.ShapeWindow();
    skin_.QueueDecoding();
}

void MainFormView::RefreshStates() {
    // Thumbs, the mic meter, the looks, then the label colours and swatches are refreshed from the
    // current feature state.
    sliders_.PlaceThumbs();
    if (Image* meter = index_.ImageNamed(L"MicProgressImage"))
        meter->SetWidth(features_.microphone.MeterWidth());
    looks_.ShowStates();
    language_.ShowStates();
    lighting_.ShowSwatchColours();
}

void MainFormView::ShowPage(int page) {
    // The page is stored first because RefreshStates and CaptionDown read state_.currentPage.
    state_.currentPage = page;
    RefreshStates();
    ApplyPageVisibility(page);
}

void MainFormView::ApplyPageVisibility(int page) {
    looks_.ApplyPageVisibility(page);
    language_.ApplyLabelVisibility(page);
    // The bee switch shows only on the virtual page and only when the bee setting is 1.
    if (BeeCheckBox) BeeCheckBox->SetVisible(page == kPageVirtual && settings_.bee == 1);
}

void MainFormView::ShowDeviceState(const std::wstring& textKey) {
    // The caption is set first, then the colours follow the states.
    language_.ShowDeviceState(textKey);
    RefreshStates();
}
