#pragma once
// The equaliser data the device keeps in its EEPROM, read through the device library one byte
// a call: eight bytes laid out as the first eight of a packed preset slot, the last of which
// also says whether data is stored and holds the equaliser and 3D switches.
#include <cstdint>

const int kEepromEqualiserLength = 8;

// The byte with the switches; false when the read failed.
bool ReadEepromEqualiserFlags(uint8_t* flags);
// All eight bytes, in order; false at the first read that fails.
bool ReadEepromEqualiser(uint8_t bytes[kEepromEqualiserLength]);

// What the switches byte says: a byte of 0x00 or 0xFF means that nothing is stored; bit 7 set
// means the equaliser off, bit 4 set 3D on.
inline bool EepromEqualiserStored(uint8_t flags) {
    return flags != 0x00 && flags != 0xFF;
}
inline bool EepromEqualiserOn(uint8_t flags) {
    return (flags & 0x80) == 0;
}
inline bool Eeprom3DOn(uint8_t flags) {
    return (flags & 0x10) != 0;
}
