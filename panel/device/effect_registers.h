#pragma once
// The device's effect registers by what they hold: the equaliser's and the 3D button's
// switches, the five band gains with the equaliser's control bits, and the 3D field with its
// front/back mode and the two channels' parameters. One object is one register operation: the
// HID interface is opened for it, Finish sends the closing report and Abandon closes it
// without. An operation that has several transfers gives 0, or the number of its own access
// (a register read or write, in the order they are made) that failed.
#include "device/register_session.h"

#include <cstdint>

// The five 12-bit gain codes, 60 Hz first, and the equaliser's four control bits.
struct EqualiserGains {
    uint16_t gain[5];
    bool ctrl4, ctrl5, ctrl6, ctrl7;
};

class EffectRegisters {
  public:
    EffectRegisters(uint16_t vid, uint16_t pid) : session_(vid, pid) {}

    bool Opened() const { return session_.Opened(); }

    // The equaliser's switch; the register's other switches stay: 1 not read, 2 not written.
    int SetEqualiserSwitch(bool on);
    // One band's gain code: 1 its low byte not written; 2 its high nibble not written (bands
    // 0 to 3), or for the last band the register it shares with the control bits not read,
    // which keep what the device holds; 3 that register not written.
    int SetEqBandGain(int band, uint16_t gain);
    // All five gains and the control bits, in address order: 1 a low byte not written, 2 a high
    // nibble, 3 the last band's high register with the control bits.
    int SetEqGains(const EqualiserGains& gains);
    // The 3D switch of the 3D button's path: 1 not read, 2 not written.
    int Set3DSwitch(bool on);
    // What that switch needs besides: each nibble of 0xA in the two repair registers becomes
    // 0xF. False at the first access that fails.
    bool Repair3DNibbles();
    // The 3D field's switch (the path of profiles, pages and the device's EEPROM data) and its
    // front/back mode, each in the same register: 1 not read, 2 not written.
    int Set3DFieldSwitch(bool on);
    int SetFrontBackMode(bool on);
    // A channel's alpha and beta, 4 bits each; false when not written.
    bool SetLeft3D(int alpha, int beta);
    bool SetRight3D(int alpha, int beta);
    // Every effect switch of the switch register off at once.
    bool ClearEffectSwitches();

    // The closing report, then the interface closed; false when the report failed.
    bool Finish() { return session_.Finish(); }
    void Abandon() { session_.Abandon(); }

  private:
    // One bit of a register read, changed and written back: 1 not read, 2 not written.
    int SetBit(uint16_t address, uint8_t bit, bool on);

    RegisterSession session_;
};
