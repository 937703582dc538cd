/*
 * Renders notes into a floating-point mix at kSampleRate, scales the loudest point to a fixed peak
 * and packs the result as 16-bit mono PCM behind a 44-byte RIFF/WAVE header. SoundNotes picks one
 * of two fixed note lists for SynthesiseWav. The sample count, and with it every size in the
 * header, comes from the latest note end.
 */
#include "libs/ORVDLG32/SoundSynthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumacarve::dialogs {
namespace {

// Each note is {Hz, start ms, length ms}; this sound ends at 110 + 320 = 430 ms.
constexpr Note kReady[] = {{659.25, 0, 220}, {987.77, 110, 320}};
constexpr Note kFinished[] = {{523.25, 0, 300},
                              {659.25, 120, 300},
                              {783.99, 240, 300},
                              {1046.5, 360, 520}};

constexpr double kPeak = 0.6;  // of full scale, leaves room for the overtone
constexpr double kAttackSeconds = 0.006;

// Lowest byte first: 0x1234 over 2 bytes gives 0x34, 0x12.
void AppendLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::span<const Note> SoundNotes(int number) {
    // Every number other than 1 yields the ready sound.
    return number == 1 ? std::span<const Note>(kFinished) : std::span<const Note>(kReady);
}

std::vector<std::uint8_t> SynthesiseWav(std::span<const Note> notes) {
    int endMs = 0;
    for (const Note& note : notes)
        endMs = std::max(endMs, note.startMs + note.lengthMs);
    // For kFinished, 360 + 520 = 880 ms gives 880 * 22050 / 1000 = 19404 samples.
    const std::size_t samples = static_cast<std::size_t>(endMs) * kSampleRate / 1000;
    std::vector<double> mix(samples, 0.0);
    for (const Note& note : notes) {
        const std::size_t first = static_cast<std::size_t>(note.startMs) * kSampleRate / 1000;
        const double length = note.lengthMs / 1000.0;
        for (std::size_t i = first; i < samples; ++i) {
            const double t = static_cast<double>(i - first) / kSampleRate;
            if (t >= length)
                break;
            const double rise = std::min(1.0, t / kAttackSeconds);
            // The linear factor reaches zero exactly at the note's end, so each note fades to
            // silence instead of cutting off.
            const double decay = std::exp(-5.0 * t / length) * (1.0 - t / length);
            const double phase = 2 * std::numbers::pi * note.frequency * t;
            mix[i] += rise * decay * (std::sin(phase) + 0.25 * std::sin(2 * phase));
        }
    }
    // Starting above zero keeps the division below defined for an empty or silent mix.
    double loudest = 1e-9;
    for (double value : mix)
        loudest = std::max(loudest, std::abs(value));
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples * 2);
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + dataBytes);
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    AppendLe(wav, 36 + dataBytes, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    AppendLe(wav, 16, 4);           // format chunk size
    AppendLe(wav, 1, 2);            // PCM
    AppendLe(wav, 1, 2);            // mono
    AppendLe(wav, kSampleRate, 4);  // samples per second
    // Bytes per second: 22050 frames of 2 bytes each, 44100.
    AppendLe(wav, kSampleRate * 2, 4);
    AppendLe(wav, 2, 2);  // bytes per sample frame
    AppendLe(wav, 16, 2);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    AppendLe(wav, dataBytes, 4);
    for (double value : mix) {
        // The loudest sample maps to about ±0.6 * 32767 = ±19660, and the others scale in
        // proportion.
        const auto sample = static_cast<std::int16_t>(std::lround(value / loudest * kPeak * 32767));
        AppendLe(wav, static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

}  // namespace lumacarve::dialogs
