/*
 * Posts engine notices to the registered window as window messages, dropping them when no live
 * window is registered.
 */
#include "libs/Gravora/EngineStatus.h"

#include "engine/EngineTypes.h"

namespace lumacarve {

void EngineStatus::Post(int code, int32_t parameter) const {
    const HWND window = window_.load();
    if (window && IsWindow(window))
        PostMessageW(window, EngineNoticeMessage, static_cast<WPARAM>(code),
                     static_cast<LPARAM>(parameter));
}

}  // namespace lumacarve
