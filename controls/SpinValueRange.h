// The range a spin edit keeps its value in.
#pragma once

// x kept inside [minValue, maxValue]; equal bounds mean no range at all.
constexpr double ClampSpinValue(double x, double minValue, double maxValue) {
    if (maxValue == minValue)
        return x;
    if (x < minValue)
        return minValue;
    if (x > maxValue)
        return maxValue;
    return x;
}
