// Playing the two sounds without waiting for them.
#include "engine/ORVDLG32.h"

#include <mmsystem.h>

#include <mutex>

#include "libs/ORVDLG32/SoundSynthesis.h"

namespace {

// Made once and kept for the life of the process: an asynchronous sound plays from them
// after PlaySoundNumber has returned.
const std::vector<std::uint8_t>& SoundBytes(int number) {
    static std::once_flag made;
    static std::vector<std::uint8_t> sounds[2];
    std::call_once(made, [] {
        for (int i = 0; i < 2; ++i)
            sounds[i] = lumacarve::dialogs::SynthesiseWav(lumacarve::dialogs::SoundNotes(i));
    });
    return sounds[number];
}

}  // namespace

void __stdcall PlaySoundNumber(int number) {
    if (number != 0 && number != 1)
        return;
    try {
        const auto& wav = SoundBytes(number);
        PlaySoundW(reinterpret_cast<const wchar_t*>(wav.data()), nullptr,
                   SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
    } catch (...) {
    }
}
