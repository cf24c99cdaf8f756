/*
 * Pure arithmetic for the microphone panel: turns voice modes into pitch steps and back from their
 * stored form (12 + step), turns one buffer of 8-bit samples into a meter width, and converts
 * between ENC levels and slider pixels, where one level is a thirtieth of the travel.
 */
#include "effects/microphone_rules.h"

namespace {
const int kPitchSteps[kVoiceModeCount] = {0, -3, 7, -10, 12};
} // namespace

int VoicePitchStep(int mode) {
    return mode >= 0 && mode < kVoiceModeCount ? kPitchSteps[mode] : 0;
}

int VoiceModeOfLevel(uint32_t level) {
    for (int mode = 0; mode < kVoiceModeCount; ++mode)
        if (level == static_cast<uint32_t>(12 + kPitchSteps[mode])) return mode;
    return 0;
}

int LevelBarWidth(const uint8_t* samples, size_t count, int progressLength) {
    if (count == 0) return 0;
    unsigned sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += static_cast<unsigned>(samples[i] > 128 ? samples[i] - 128 : 128 - samples[i]);
    const unsigned mean = sum / static_cast<unsigned>(count);
    // Example: a length of 100 and a mean of 32 give level 6400 >> 7 = 50, then k = min(22, 49) =
    // 22 and a width of 98; a mean of 1 gives level 1, k = 0 and a width of 10.
    const long level = (static_cast<long>(progressLength) * 2 * static_cast<long>(mean)) >> 7;
    if (level <= 0 || progressLength < 10) return 0;
    long k = (progressLength - 10) / 4;
    if (k > level - 1) k = level - 1;
    return static_cast<int>(4 * k + 10);
}

int ENCLevelOfThumb(int fromBottom, int range) {
    const float step = static_cast<float>(range * (1.0 / 30));
    if (step <= 0) return 0;
    return static_cast<int>(static_cast<float>(fromBottom / step));
}

int ENCLevelOfBar(int fromBottom, int range) {
    return range > 0 ? fromBottom * 30 / range : 0;
}

int ENCThumbOffset(int level, int range) {
    const float step = static_cast<float>(level * range * (1.0 / 30));
    return static_cast<int>(range - step);
}
