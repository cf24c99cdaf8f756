/*
 * Two microphone helpers over the wave-in library, both in 8 kHz mono PCM. LevelCapture streams
 * 8-bit samples through two small buffers that take turns: the device posts each filled one as
 * MM_WIM_DATA to a hidden message-only window. That window's procedure reaches the object through
 * the window's user data, passes the bytes to the callback and queues the buffer again. Because
 * the data arrives as window messages, the callback runs on the thread that constructed the
 * object, and only while that thread handles messages. RecordLoop records 16-bit samples into one
 * large buffer and can replay what has been captured so far on an output device opened alongside.
 */
#include "device/sound_capture.h"

#include "device/winmm_calls.h"

namespace {

const wchar_t kWindowClass[] = L"TrvLevelCapture";
// 400 bytes at 8000 bytes a second (8-bit mono) is 50 ms, so the callback gets about 20 buffers a
// second.
const DWORD kMeterBuffer = 400;
// 1048576 bytes at 16000 bytes a second (16-bit mono) holds about 65 seconds. The single buffer is
// queued only once, so capture ends when it is full.
const DWORD kRecordBuffer = 1048576;

WAVEFORMATEX Format(WORD bits) {
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = 1;
    f.nSamplesPerSec = 8000;
    f.wBitsPerSample = bits;
    // Block alignment counts one channel only: 8 bits give 1 byte per sample and 8000 bytes a
    // second, while 16 bits give 2 and 16000.
    f.nBlockAlign = static_cast<WORD>(bits / 8);
    f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
    return f;
}

} // namespace

LevelCapture::LevelCapture() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kWindowClass;
    // A second construction finds the class already registered; that failure is ignored and the
    // window is still created from the existing class.
    RegisterClassW(&wc);
    window_ = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              wc.hInstance, nullptr);
    // The static WindowProc finds this object through the window's user data, so the object must
    // stay at this address while the window exists.
    if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LevelCapture::~LevelCapture() {
    Close();
    if (window_) DestroyWindow(window_);
}

bool LevelCapture::Open(std::function<void(const uint8_t*, size_t)> onBuffer) {
    // Opening again while already open returns true and keeps the earlier callback.
    if (device_) return true;
    if (!window_) return false;
    WAVEFORMATEX format = Format(8);
    if (winmm::waveInOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(window_), 0,
                          CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
        device_ = nullptr;
        return false;
    }
    onBuffer_ = std::move(onBuffer);
    // Two buffers let the device fill one while the other is being handled and queued back.
    for (int i = 0; i < 2; ++i) {
        // 128 is the silent midpoint of 8-bit PCM, so bytes the device has not yet written read as
        // silence.
        memory_[i].assign(kMeterBuffer, 128);
        headers_[i] = WAVEHDR{};
        headers_[i].lpData = reinterpret_cast<LPSTR>(memory_[i].data());
        headers_[i].dwBufferLength = kMeterBuffer;
        winmm::waveInPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
        winmm::waveInAddBuffer(device_, &headers_[i], sizeof(WAVEHDR));
    }
    winmm::waveInStart(device_);
    return true;
}

void LevelCapture::Close() {
    if (!device_) return;
    HWAVEIN device = device_;
    device_ = nullptr; // buffers handed back now are not queued again
    // Stopping halts capture, then the reset hands every queued buffer back as done, which the
    // unprepare calls need. The MM_WIM_DATA messages for those buffers may still arrive, and Full
    // then no longer requeues them.
    winmm::waveInStop(device);
    winmm::waveInReset(device);
    for (WAVEHDR& header : headers_)
        winmm::waveInUnprepareHeader(device, &header, sizeof(WAVEHDR));
    winmm::waveInClose(device);
}

// Runs on the window's thread for each returned buffer. An empty one, as a reset can return, is
// not passed to the callback.
void LevelCapture::Full(WAVEHDR* header) {
    if (onBuffer_ && header->dwBytesRecorded > 0)
        onBuffer_(reinterpret_cast<const uint8_t*>(header->lpData), header->dwBytesRecorded);
    if (device_) winmm::waveInAddBuffer(device_, header, sizeof(WAVEHDR));
}

LRESULT CALLBACK LevelCapture::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == MM_WIM_DATA) {
        auto* self = reinterpret_cast<LevelCapture*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self) self->Full(reinterpret_cast<WAVEHDR*>(lParam));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

RecordLoop::RecordLoop() = default;

RecordLoop::~RecordLoop() {
    Stop();
}

bool RecordLoop::Start(const std::wstring& file) {
    // Starting again while recording returns true and ignores the new file name.
    if (input_) return true;
    // One auto-reset event serves as the callback of both the input and the output device; nothing
    // here waits on it.
    event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    WAVEFORMATEX format = Format(16);
    if (!event_ ||
        winmm::waveInOpen(&input_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(event_), 0,
                          CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        input_ = nullptr;
        if (event_) CloseHandle(event_);
        event_ = nullptr;
        return false;
    }
    file_ = file;
    // If the file cannot be created, the handle is INVALID_HANDLE_VALUE, which Stop checks;
    // recording goes on regardless.
    fileHandle_ = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    memory_.assign(kRecordBuffer, 0);
    recordHeader_ = WAVEHDR{};
    recordHeader_.lpData = reinterpret_cast<LPSTR>(memory_.data());
    recordHeader_.dwBufferLength = kRecordBuffer;
    winmm::waveInPrepareHeader(input_, &recordHeader_, sizeof(WAVEHDR));
    winmm::waveInAddBuffer(input_, &recordHeader_, sizeof(WAVEHDR));
    winmm::waveInStart(input_);
    // One output device for the whole loop; the replays reuse it.
    if (winmm::waveOutOpen(&output_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(event_), 0,
                           CALLBACK_EVENT) != MMSYSERR_NOERROR)
        output_ = nullptr;
    // A failed output open only disables Replay; the recording itself still counts as started.
    return true;
}

void RecordLoop::Replay() {
    if (!input_ || !output_) return;
    // While a replay is still playing (its header not yet marked done), the request does nothing.
    // A finished replay is unprepared before its header is reused.
    if (playing_ && !(playHeader_.dwFlags & WHDR_DONE)) return;
    if (playing_) winmm::waveOutUnprepareHeader(output_, &playHeader_, sizeof(WAVEHDR));
    MMTIME position{};
    position.wType = TIME_BYTES;
    // The input position in bytes is how much the buffer holds so far, e.g. 32000 after two
    // seconds. A device that answers in another time format gives 0, and nothing plays.
    winmm::waveInGetPosition(input_, &position, sizeof position);
    DWORD recorded = position.wType == TIME_BYTES ? position.u.cb : 0;
    if (recorded > kRecordBuffer) recorded = kRecordBuffer;
    playing_ = false;
    if (recorded < 2) return;
    playHeader_ = WAVEHDR{};
    playHeader_.lpData = reinterpret_cast<LPSTR>(memory_.data());
    // Every replay plays from the buffer's start. The length is rounded down to whole 16-bit
    // samples, e.g. 32001 bytes become 32000.
    playHeader_.dwBufferLength = recorded & ~1u;
    winmm::waveOutPrepareHeader(output_, &playHeader_, sizeof(WAVEHDR));
    playing_ = winmm::waveOutWrite(output_, &playHeader_, sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
}

void RecordLoop::Stop() {
    if (!input_) return;
    winmm::waveInStop(input_);
    winmm::waveInReset(input_);
    winmm::waveInUnprepareHeader(input_, &recordHeader_, sizeof(WAVEHDR));
    winmm::waveInClose(input_);
    input_ = nullptr;
    if (fileHandle_ != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        // dwBytesRecorded is final once the reset above has returned the buffer. The raw samples
        // are written from the buffer's start with no file header.
        WriteFile(fileHandle_, memory_.data(), recordHeader_.dwBytesRecorded, &written, nullptr);
        CloseHandle(fileHandle_);
        fileHandle_ = INVALID_HANDLE_VALUE;
    }
    if (output_) {
        // The reset ends any replay and marks its header done, so it can be unprepared before the
        // device closes.
        winmm::waveOutReset(output_);
        if (playing_) winmm::waveOutUnprepareHeader(output_, &playHeader_, sizeof(WAVEHDR));
        winmm::waveOutClose(output_);
        output_ = nullptr;
    }
    playing_ = false;
    DeleteFileW(file_.c_str());
    if (event_) CloseHandle(event_);
    event_ = nullptr;
}
