// Which part of a side panel's hint fields an area shows. No windows involved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The hint text of an area (areas 1 to 8 of panels of kind 1 and 2), from the fields of
// hintTexts separated by "|": areas 4 and 5 share field 4, areas 7 and 8 field 6. The last
// field, and an empty one, run to the end of the texts. Area 3's field may hold
// "head#tail%running": the part after "%" while a job runs, otherwise the head, a line break,
// the held-job count and the tail (with a count of 0 just "0" and the tail).
// Nothing for areas, kinds or texts that have no hint: the hint is cleared and its showing
// left alone.
std::optional<std::wstring> PanelHintText(const std::wstring& hintTexts,
                                          int area,
                                          int windowKind,
                                          bool jobRunning,
                                          intptr_t heldJobs);
