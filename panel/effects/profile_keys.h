#pragma once
// The keys of a profile file, each described once: its section and name, how an apply reads
// it, and the value a save writes. A save writes them in this order (the lighting's [LED] keys,
// which have their own table, where the lighting's entry stands); an apply reads the ones it
// uses through these same entries.
#include <string>
#include <vector>

class EffectModel;
class Microphone;
class VirtualSurround;

struct ProfileSources {
    const EffectModel& effects;
    const VirtualSurround& surround;
    const Microphone& microphone;
};

enum class ProfileKeyUse {
    Required,   // a number, or the conversion error
    MayBeEmpty, // empty: the apply's fallback; otherwise a number
    WrittenOnly // an apply takes the value from elsewhere (the registry, the device)
};

struct ProfileKey {
    const wchar_t* section;
    const wchar_t* name; // null: the lighting's own keys stand here
    ProfileKeyUse use;
    std::wstring (*saved)(const ProfileSources& sources, int arg);
    int arg; // a preset's slot (0 to 3), a speaker (the window's order)
};

const std::vector<ProfileKey>& ProfileKeys();

// The entries an apply reads.
const ProfileKey& PresetKey(int slot); // "S1" to "S4"
const ProfileKey& SpeakerKey(int speaker);
const ProfileKey& EQEnableKey();
const ProfileKey& EQFromEEPROMKey();
const ProfileKey& Enable3DKey();
const ProfileKey& CurrentEffectKey();
const ProfileKey& Enable7ch1Key();
