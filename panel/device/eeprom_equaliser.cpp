/*
 * Reads the EEPROM's equaliser bytes one at a time through the library's I2C read; a byte counts
 * as read only when the library answers 0.
 */
#include "device/eeprom_equaliser.h"

#include "device/device_library.h"

namespace {

const uint8_t kEepromDevice = 0x51; // on the device's I2C bus
const uint8_t kFlagsOffset = 7;
const int kReadWait = 100;

bool ReadByte(uint8_t offset, uint8_t* value) {
    return dlltr::Read_I2C_ById(kEepromDevice, offset, value, 1, kReadWait, 0) == 0;
}

} // namespace

bool ReadEepromEqualiserFlags(uint8_t* flags) {
    return ReadByte(kFlagsOffset, flags);
}

// The flags byte at offset 7 is also the last of these eight.
bool ReadEepromEqualiser(uint8_t bytes[kEepromEqualiserLength]) {
    for (uint8_t offset = 0; offset < kEepromEqualiserLength; ++offset)
        if (!ReadByte(offset, &bytes[offset])) return false;
    return true;
}
