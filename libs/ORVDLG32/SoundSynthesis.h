// The library's two short sounds, synthesised as WAV files in memory. Plain C++.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lumacarve::dialogs {

struct Note {
    double frequency;  // Hz
    int startMs;       // from the start of the sound
    int lengthMs;      // until it has died away
};

inline constexpr int kSampleRate = 22050;

// A 16-bit mono WAV file of the notes, each a soft bell tone (a quick rise, then a smooth
// decay, with a little of its octave), mixed and kept clear of clipping.
std::vector<std::uint8_t> SynthesiseWav(std::span<const Note> notes);

// Sound 0: a machine became ready (two rising notes). Sound 1: a job finished (three notes of
// a major chord, then the octave).
std::span<const Note> SoundNotes(int number);

}  // namespace lumacarve::dialogs
