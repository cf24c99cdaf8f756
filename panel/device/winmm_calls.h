#pragma once
// The multimedia library's calls of the capture, playback and mixer code. The library is not
// on the platform's protected list, so it is bound from the system folder at its first call
// instead of being imported (which would search beside the panel first).
#include "library_search.h"

#include <windows.h>
#include <mmsystem.h>

namespace winmm {

template <typename Fn> using Call = SystemFunction<Fn>;
#define TRV_WINMM_CALL(name, missing)                                                              \
    inline const Call<decltype(::name)> name{L"winmm.dll", #name, missing};
TRV_WINMM_CALL(waveInGetNumDevs, 0)
TRV_WINMM_CALL(waveInMessage, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveInGetDevCapsW, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveInOpen, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveInPrepareHeader, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveInAddBuffer, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveInStart, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveInStop, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveInReset, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveInUnprepareHeader, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveInClose, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveInGetPosition, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveOutOpen, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveOutPrepareHeader, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveOutUnprepareHeader, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveOutWrite, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveOutReset, MMSYSERR_ERROR)
TRV_WINMM_CALL(waveOutClose, MMSYSERR_ERROR)
TRV_WINMM_CALL(mixerGetNumDevs, 0)
TRV_WINMM_CALL(mixerOpen, MMSYSERR_ERROR)
TRV_WINMM_CALL(mixerClose, MMSYSERR_ERROR)
TRV_WINMM_CALL(mixerGetLineInfoW, MMSYSERR_ERROR)
TRV_WINMM_CALL(mixerGetLineControlsW, MMSYSERR_ERROR)
TRV_WINMM_CALL(mixerGetControlDetailsW, MMSYSERR_ERROR)
TRV_WINMM_CALL(mixerSetControlDetails, MMSYSERR_ERROR)
#undef TRV_WINMM_CALL

} // namespace winmm
