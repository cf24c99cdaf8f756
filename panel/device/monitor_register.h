#pragma once
// The device's own microphone monitoring, switched through the library's register access:
// the monitor switch register is read and prepared, and after a pause the monitor register
// written. Each call that fails is made once more after 100 ms; nothing is reported.
void SetMonitorRegister(bool on);
