// Small value types shared by every toolkit class: rectangles, points and sets of flags.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>

class TComponent;

// A key with Shift (0x2000), Ctrl (0x4000) and Alt (0x8000) bits; 0 is none.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// Event with the component that raised it.
using TNotifyEvent = std::function<void(TComponent* sender)>;

// A set of enumeration values, stored as bits (values below 32).
template <typename Enum>
class TSet final {
  public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<Enum> values) {
        for (Enum value : values)
            bits_ |= Bit(value);
    }
    constexpr bool Contains(Enum value) const { return (bits_ & Bit(value)) != 0; }
    constexpr void Include(Enum value) { bits_ |= Bit(value); }
    constexpr void Exclude(Enum value) { bits_ &= ~Bit(value); }
    constexpr void Set(Enum value, bool on) { on ? Include(value) : Exclude(value); }
    static constexpr TSet FromBits(uint32_t bits) {
        TSet set;
        set.bits_ = bits;
        return set;
    }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr uint32_t Bits() const { return bits_; }
    constexpr bool operator==(const TSet&) const = default;

  private:
    static constexpr uint32_t Bit(Enum value) { return 1u << static_cast<unsigned>(value); }
    uint32_t bits_ = 0;
};

struct TPoint : POINT {
    constexpr TPoint() : POINT{0, 0} {}
    constexpr TPoint(LONG px, LONG py) : POINT{px, py} {}
    constexpr bool operator==(const TPoint& other) const { return x == other.x && y == other.y; }
};

struct TRect : RECT {
    constexpr TRect() : RECT{0, 0, 0, 0} {}
    constexpr TRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    constexpr TRect(const RECT& r) : RECT(r) {}
    constexpr LONG Width() const { return right - left; }
    constexpr LONG Height() const { return bottom - top; }
    constexpr bool Contains(POINT p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr TRect Moved(LONG dx, LONG dy) const {
        return TRect(left + dx, top + dy, right + dx, bottom + dy);
    }
    constexpr bool operator==(const TRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// Mouse buttons and the shift state of mouse and key events.
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

// The shift state from a mouse message's wParam (MK_* bits) plus the Alt key.
TShiftState MouseShiftState(WPARAM keys);
// The shift state of the keyboard now (Shift, Ctrl, Alt).
TShiftState KeyboardShiftState();

// Runs a function when the scope ends, also when an exception passes.
template <typename Function>
class TFinally final {
  public:
    explicit TFinally(Function function) : function_(function) {}
    TFinally(const TFinally&) = delete;
    TFinally& operator=(const TFinally&) = delete;
    ~TFinally() { function_(); }

  private:
    Function function_;
};
