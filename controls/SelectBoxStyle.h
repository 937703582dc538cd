// What a glyph combo lists: plain text items, or a fixed number of pictures of one kind.
#pragma once

enum TSelectBoxStyle {
    bsNormal,
    bsLineBox,
    bsZhuanLun,
    bsTriangle,
    bsArc,
    bsFrame,
    bsLocMode,
    bsOrgPos,
    bsDeviceType,
};

// The number of picture items the style puts into the list; 0 for bsNormal.
int SelectBoxItemCount(TSelectBoxStyle style);
