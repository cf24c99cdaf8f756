#pragma once
// The panel's features, each owning its state, all reading the one active device.
#include "effects/effect_model.h"
#include "effects/lighting.h"
#include "effects/microphone.h"
#include "effects/profiles.h"
#include "effects/virtual_surround.h"

struct PanelFeatures {
    explicit PanelFeatures(const ActiveDevice& device)
        : effects(device), microphone(device), surround(device), lighting(device),
          profiles(effects, microphone, surround, lighting, device) {}
    PanelFeatures(const PanelFeatures&) = delete;
    PanelFeatures& operator=(const PanelFeatures&) = delete;

    // A device that came back at its power-on state (plugged in again, found later, awake
    // again) gets the settings held here, in the order a profile's apply gives them; the
    // lighting follows with its own set-up.
    void ApplyHeldSettings() {
        effects.ApplyHeldSettings();
        surround.ApplyHeldSettings();
        microphone.ApplyHeldSettings();
    }

    EffectModel effects;
    Microphone microphone;
    VirtualSurround surround;
    Lighting lighting;
    Profiles profiles;
};
