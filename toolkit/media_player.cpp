/*
 * Plays a wave file through the multimedia command-string interface, with one named device per
 * player. Each player gets its own alias, and every command is a text string sent through Send
 * with that alias. open_ records whether Open succeeded, so Play and Status do nothing until it
 * has.
 */
#include "media_player.h"

#include "library_search.h"

#include <windows.h>
#include <mmsystem.h>

#include <cwchar>

namespace {
// The multimedia library is not on the platform's protected list: bound from the system folder.
const SystemFunction<decltype(::mciSendStringW)> SendString{L"winmm.dll", "mciSendStringW",
                                                            MCIERR_INTERNAL};

bool Send(const std::wstring& command, std::wstring* answer = nullptr) {
    wchar_t buffer[64] = L"";
    MCIERROR error = SendString(command.c_str(), buffer, 64, nullptr);
    if (answer) *answer = buffer;
    return error == 0;
}
} // namespace

MediaPlayer::MediaPlayer() {
    static unsigned next = 0;
    // Each player takes the next number, so two players never share an alias: "trvplayer1",
    // "trvplayer2" and so on.
    alias_ = L"trvplayer" + std::to_wstring(++next);
}

MediaPlayer::~MediaPlayer() {
    Close();
}

bool MediaPlayer::Open(const std::wstring& fileName) {
    Close();
    fileName_ = fileName;
    open_ = Send(L"open \"" + fileName + L"\" type waveaudio alias " + alias_) &&
            Send(L"set " + alias_ + L" time format milliseconds");
    // A device that opened but refused the millisecond format is closed again, so a failed Open
    // leaves nothing open.
    if (!open_) Send(L"close " + alias_);
    return open_;
}

bool MediaPlayer::Play() {
    return open_ && Send(L"play " + alias_ + L" from 0");
}

void MediaPlayer::Close() {
    if (open_) Send(L"close " + alias_);
    open_ = false;
}

long MediaPlayer::Status(const wchar_t* item) const {
    std::wstring answer;
    // Answers are in milliseconds because Open set that time format. A closed player or a failed
    // query gives 0.
    if (!open_ || !Send(L"status " + alias_ + L" " + item, &answer)) return 0;
    return std::wcstol(answer.c_str(), nullptr, 10);
}

long MediaPlayer::Position() const {
    return Status(L"position");
}

long MediaPlayer::Length() const {
    return Status(L"length");
}
