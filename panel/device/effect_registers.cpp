/*
 * Changes the effect registers through a register session, writing whole bytes. Where a register
 * holds other fields, it is read first, so those fields keep the device's values. Gain codes are
 * split across pairs of registers. Band 4's high register also carries the equaliser's control
 * bits, so it is read and modified for a single band but written whole from EqualiserGains for all
 * five.
 */
#include "device/effect_registers.h"

namespace {

const uint16_t kRegSwitches = 0x100; // bit 2 equaliser, bit 7 3D (the 3D button's path)
const uint16_t kRegGains = 0x120;    // low byte of band n at 0x120 + 2n, high nibble at 0x121 + 2n
const uint16_t kRegLastGainHigh = 0x129; // band 4's high nibble under the four control bits
const uint16_t kReg3DField = 0x18A;      // bit 6 3D, bit 0 front/back mode
const uint16_t kReg3DLeft = 0x18B;       // alpha in the high nibble, beta in the low one
const uint16_t kReg3DRight = 0x18C;
const uint16_t kReg3DRepair[] = {0x1CD, 0x1CE};
const uint8_t kEqualiserBit = 0x04;
const uint8_t k3DBit = 0x80;
const uint8_t k3DFieldBit = 0x40;
const uint8_t kFBMBit = 0x01;
const int kLastBand = 4;

// Band 0's low byte is at 0x120 and band 3's at 0x126, with the high nibble at the next address;
// band 4's low byte is at 0x128, and its partner 0x129 is kRegLastGainHigh.
uint16_t LowRegister(int band) {
    return static_cast<uint16_t>(kRegGains + 2 * band);
}

uint8_t LowByte(uint16_t gain) {
    return static_cast<uint8_t>(gain & 0xFF);
}

// A gain of 0x5A3 gives the low byte 0xA3 and the high nibble 0x5; bits above 11 are dropped.
uint8_t HighNibble(uint16_t gain) {
    return static_cast<uint8_t>((gain >> 8) & 0x0F);
}

// Alpha 3 and beta 10 pack as 0x3A; each value is masked to 4 bits first, so 17 becomes 1.
uint8_t PackNibbles(int high, int low) {
    return static_cast<uint8_t>(((high & 0x0F) << 4) | (low & 0x0F));
}

// A nibble of 0xA becomes 0xF, as the 3D switch needs it.
uint8_t RepairNibbles(uint8_t value) {
    // 0xA3 becomes 0xF3, 0x5A becomes 0x5F and 0xAA becomes 0xFF; nibbles other than 0xA are
    // untouched.
    if ((value & 0x0F) == 0x0A) value = static_cast<uint8_t>(value | 0x0F);
    if ((value & 0xF0) == 0xA0) value = static_cast<uint8_t>(value | 0xF0);
    return value;
}

// Band 4's high nibble goes in bits 0 to 3 and ctrl4 to ctrl7 in bits 4 to 7, so a gain of 0x300
// with only ctrl5 set gives 0x23.
uint8_t LastGainHigh(const EqualiserGains& g) {
    return static_cast<uint8_t>(HighNibble(g.gain[kLastBand]) | (g.ctrl4 ? 0x10 : 0) |
                                (g.ctrl5 ? 0x20 : 0) | (g.ctrl6 ? 0x40 : 0) | (g.ctrl7 ? 0x80 : 0));
}

} // namespace

int EffectRegisters::SetBit(uint16_t address, uint8_t bit, bool on) {
    uint8_t value = 0;
    if (!session_.Read(address, &value)) return 1;
    // Only the given bit changes; a failed read leaves the register unwritten.
    value = static_cast<uint8_t>(on ? value | bit : value & ~bit);
    return session_.Write(address, value) ? 0 : 2;
}

int EffectRegisters::SetEqualiserSwitch(bool on) {
    return SetBit(kRegSwitches, kEqualiserBit, on);
}

int EffectRegisters::SetEqBandGain(int band, uint16_t gain) {
    if (!session_.Write(LowRegister(band), LowByte(gain))) return 1;
    if (band < kLastBand) return session_.Write(LowRegister(band) + 1, HighNibble(gain)) ? 0 : 2;
    uint8_t high = 0;
    if (!session_.Read(kRegLastGainHigh, &high)) return 2;
    // Keeps the control bits in the upper nibble and replaces only the gain's nibble.
    high = static_cast<uint8_t>((high & 0xF0) | HighNibble(gain));
    return session_.Write(kRegLastGainHigh, high) ? 0 : 3;
}

int EffectRegisters::SetEqGains(const EqualiserGains& gains) {
    for (int band = 0; band <= kLastBand; ++band) {
        // A failure stops the loop with the earlier bands already written.
        if (!session_.Write(LowRegister(band), LowByte(gains.gain[band]))) return 1;
        if (band < kLastBand) {
            if (!session_.Write(LowRegister(band) + 1, HighNibble(gains.gain[band]))) return 2;
        } else if (!session_.Write(kRegLastGainHigh, LastGainHigh(gains))) {
            return 3;
        }
    }
    return 0;
}

int EffectRegisters::Set3DSwitch(bool on) {
    return SetBit(kRegSwitches, k3DBit, on);
}

bool EffectRegisters::Repair3DNibbles() {
    // Stops at the first failed access, so the first register may already be rewritten when the
    // second one fails.
    for (uint16_t address : kReg3DRepair) {
        uint8_t value = 0;
        if (!session_.Read(address, &value) || !session_.Write(address, RepairNibbles(value)))
            return false;
    }
    return true;
}

int EffectRegisters::Set3DFieldSwitch(bool on) {
    return SetBit(kReg3DField, k3DFieldBit, on);
}

int EffectRegisters::SetFrontBackMode(bool on) {
    return SetBit(kReg3DField, kFBMBit, on);
}

bool EffectRegisters::SetLeft3D(int alpha, int beta) {
    return session_.Write(kReg3DLeft, PackNibbles(alpha, beta));
}

bool EffectRegisters::SetRight3D(int alpha, int beta) {
    return session_.Write(kReg3DRight, PackNibbles(alpha, beta));
}

bool EffectRegisters::ClearEffectSwitches() {
    // A single write of 0 clears every bit of the register, not only the two switches set here,
    // without reading it first.
    return session_.Write(kRegSwitches, 0);
}
