/*
 * Looks up a style's picture item count in a table indexed by the enum value, giving 0 outside it.
 */
#include "controls/SelectBoxStyle.h"

#include <iterator>

int SelectBoxItemCount(TSelectBoxStyle style) {
    static constexpr int kCounts[] = {0, 5, 7, 4, 3, 8, 9, 4, 2};
    const int index = static_cast<int>(style);
    return index >= 0 && index < static_cast<int>(std::size(kCounts)) ? kCounts[index] : 0;
}
