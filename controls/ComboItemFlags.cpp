/*
 * Packs an owner-draw state and two switches into one flags word; for example, focused and enabled
 * with extra 3 gives 0x30003.
 */
#include "controls/ComboItemFlags.h"

int ItemDrawFlags(TOwnerDrawState state, bool enabled, bool defaultFontColor, int extra) {
    // Shifting as unsigned keeps a negative extra defined.
    int flags = static_cast<int>(static_cast<unsigned>(extra) << 16);
    if (state.Contains(odFocused))
        flags |= 0x1;
    if (enabled)
        flags |= 0x2;
    if (defaultFontColor)
        flags |= 0x4;
    if (state.Contains(odSelected))
        flags |= 0x8;
    if (state.Contains(odComboBoxEdit))
        flags |= 0x10;
    return flags;
}
