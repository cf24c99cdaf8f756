#pragma once
// The lighting's power: a pin of the device's HID interface, read, changed and written back
// with the other pins as the device holds them, then the closing report.
#include <cstdint>

// 0; 1 the interface cannot be opened; 2 the pins could not be read or written; 3 no closing
// report.
int SetLightingPower(uint16_t vid, uint16_t pid, bool on);
