/*
 * Describes every profile key once, in one static table whose order is the order a save writes.
 * Each entry's saved function formats the live state of the effects, surround or microphone as the
 * text written for that key. An apply finds the entries it reads through the lookups at the end.
 * PresetKey picks its entry by position. SpeakerKey matches on the function and argument. The
 * others search by section and name. Reordering the table therefore changes the written file and
 * can break PresetKey.
 */
#include "effects/profile_keys.h"

#include "effects/effect_model.h"
#include "effects/microphone.h"
#include "effects/virtual_surround.h"
#include "text_format.h"

namespace {

using S = ProfileSources;
using U = ProfileKeyUse;

// Plain decimal, so a negative value is written with its minus sign.
std::wstring Number(int value) {
    return FormatText(L"%d", value);
}

// A slot's five gains and the equaliser's switch (the same in every slot's value).
std::wstring Preset(const S& s, int slot) {
    // The slot's gains come from the effect model's image at that slot's offset; for example,
    // gains 16, 8, 0, 8, 16 with the equaliser on are written as "0x10,0x8,0x0,0x8,0x10,1".
    EQ_SETTING setting;
    UnpackPreset(PresetSlotOffset(slot), setting, s.effects.Image());
    return FormatText(L"0x%X,0x%X,0x%X,0x%X,0x%X,%d", setting.gain[0], setting.gain[1],
                      setting.gain[2], setting.gain[3], setting.gain[4],
                      s.effects.EQEnable() ? 1 : 0);
}
// The unused int keeps the signature every entry's pointer needs.
std::wstring EQEnable(const S& s, int) {
    return Number(s.effects.EQEnable() ? 1 : 0);
}
std::wstring EQFromEEPROM(const S& s, int) {
    return Number(s.effects.ReadEEPROMData() ? 1 : 0);
}
std::wstring LeftAlpha(const S& s, int) {
    return Number(s.effects.Sound3D().leftAlpha);
}
std::wstring LeftBeta(const S& s, int) {
    return Number(s.effects.Sound3D().leftBeta);
}
std::wstring RightAlpha(const S& s, int) {
    return Number(s.effects.Sound3D().rightAlpha);
}
std::wstring RightBeta(const S& s, int) {
    return Number(s.effects.Sound3D().rightBeta);
}
std::wstring FBM(const S& s, int) {
    return Number(s.effects.FBM() ? 1 : 0);
}
std::wstring Enable3D(const S& s, int) {
    return Number(s.effects.Enable3D() ? 1 : 0);
}
std::wstring Effect(const S& s, int) {
    return Number(s.effects.CurrentEffect());
}
// The argument is the speaker's index in the window's order; a place 40 from the left and 120 from
// the top is written as "40,120".
std::wstring Speaker(const S& s, int speaker) {
    SpeakerPosition p = s.surround.Position(speaker);
    return FormatText(L"%d,%d", p.left, p.top);
}
std::wstring Enable7ch1(const S& s, int) {
    return Number(s.surround.Enable7ch1() ? 1 : 0);
}
std::wstring ENCEnable(const S& s, int) {
    return Number(s.microphone.ENCEnable() ? 1 : 0);
}
std::wstring ENCLevel(const S& s, int) {
    return Number(s.microphone.ENCLevel());
}
std::wstring VoiceEnable(const S& s, int) {
    return Number(s.microphone.VoiceMagicEnable() ? 1 : 0);
}
std::wstring VoiceMode(const S& s, int) {
    return Number(s.microphone.VoiceMagicMode());
}

// The speakers in the window's order: L, R, C, SUB, LS, RS, LB, RB.
enum { kL, kR, kC, kSUB, kLS, kRS, kLB, kRB };

// The [LED] entry has a null name and no function, and a save writes the lighting's own keys in
// its place. The four presets must stay at positions 0 to 3 for PresetKey.
const std::vector<ProfileKey> kKeys = {
    {L"EQ", L"S1", U::Required, Preset, 0},
    {L"EQ", L"S2", U::Required, Preset, 1},
    {L"EQ", L"S3", U::Required, Preset, 2},
    {L"EQ", L"S4", U::Required, Preset, 3},
    {L"EQ", L"EQEN", U::MayBeEmpty, EQEnable, 0},
    {L"EQ", L"EQFromEEPROM", U::MayBeEmpty, EQFromEEPROM, 0},
    {L"3D", L"LeftAlpha", U::WrittenOnly, LeftAlpha, 0},
    {L"3D", L"LeftBeta", U::WrittenOnly, LeftBeta, 0},
    {L"3D", L"RightAlpha", U::WrittenOnly, RightAlpha, 0},
    {L"3D", L"RightBeta", U::WrittenOnly, RightBeta, 0},
    {L"3D", L"FBM", U::WrittenOnly, FBM, 0},
    {L"3D", L"3DEN", U::Required, Enable3D, 0},
    {L"Effect", L"CurrentEffect", U::Required, Effect, 0},
    // A save writes the speakers in this order; an apply reads them in the window's.
    {L"Virtual7ch1", L"C", U::Required, Speaker, kC},
    {L"Virtual7ch1", L"L", U::Required, Speaker, kL},
    {L"Virtual7ch1", L"LS", U::Required, Speaker, kLS},
    {L"Virtual7ch1", L"LB", U::Required, Speaker, kLB},
    {L"Virtual7ch1", L"RB", U::Required, Speaker, kRB},
    {L"Virtual7ch1", L"RS", U::Required, Speaker, kRS},
    {L"Virtual7ch1", L"SUB", U::Required, Speaker, kSUB},
    {L"Virtual7ch1", L"R", U::Required, Speaker, kR},
    {L"Virtual7ch1", L"7ch1EN", U::Required, Enable7ch1, 0},
    {L"LED", nullptr, U::MayBeEmpty, nullptr, 0},
    {L"ENC", L"ENCEN", U::WrittenOnly, ENCEnable, 0},
    {L"ENC", L"ENCValue", U::WrittenOnly, ENCLevel, 0},
    {L"VoiceMagic", L"VoiceMagicEN", U::WrittenOnly, VoiceEnable, 0},
    {L"VoiceMagic", L"VoiceMagicMode", U::WrittenOnly, VoiceMode, 0},
};

// Entries with a null name are skipped before any string is built from it. Both texts are compared
// whole, and the first match wins.
const ProfileKey& Named(const wchar_t* section, const wchar_t* name) {
    for (const ProfileKey& key : kKeys)
        if (key.name && std::wstring(key.section) == section && std::wstring(key.name) == name)
            return key;
    return kKeys.front(); // never reached: the names are this file's own
}

} // namespace

const std::vector<ProfileKey>& ProfileKeys() {
    return kKeys;
}

// Takes the entry by position, so slot must be 0 to 3: slot 2 is the "S3" entry.
const ProfileKey& PresetKey(int slot) {
    return kKeys[static_cast<size_t>(slot)];
}
// The match is on the function and the window's index, not on the table's order: speaker kR (1)
// finds the "R" entry, the last of the eight.
const ProfileKey& SpeakerKey(int speaker) {
    for (const ProfileKey& key : kKeys)
        if (key.saved == Speaker && key.arg == speaker) return key;
    return kKeys.front(); // never reached: every speaker has its key
}
// Each of these lookups searches the table again on every call.
const ProfileKey& EQEnableKey() {
    return Named(L"EQ", L"EQEN");
}
const ProfileKey& EQFromEEPROMKey() {
    return Named(L"EQ", L"EQFromEEPROM");
}
const ProfileKey& Enable3DKey() {
    return Named(L"3D", L"3DEN");
}
const ProfileKey& CurrentEffectKey() {
    return Named(L"Effect", L"CurrentEffect");
}
const ProfileKey& Enable7ch1Key() {
    return Named(L"Virtual7ch1", L"7ch1EN");
}
