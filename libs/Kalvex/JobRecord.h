// The small JSON record written beside the pictures of every job the virtual machine ran.
// Plain C++, no Windows headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumacarve {

struct LayerRecord {
    int32_t mode = 0;
    double speed = 0;
    double power = 0;
    int32_t widthDots = 0;
    int32_t heightDots = 0;
    double widthMm = 0;
    double heightMm = 0;
    double burnMm = 0;
    double travelMm = 0;
    int32_t lines = 0;  // scan lines or cut paths
    double estimatedSeconds = 0;
    bool burned = false;  // false when the job stopped before this layer was done
    std::string picture;  // file name of the layer's PNG, empty when none was written
};

struct JobRecord {
    int32_t number = 0;
    std::string result;  // "finished" or "stopped"
    int32_t repeat = 1;
    int32_t orientation = 0;
    bool mirror = false;
    int32_t scanMode = 0;
    double joinGapMm = 0;
    double originMm[2] = {0, 0};
    double positionMm[2] = {0, 0};
    double sizeMm[2] = {0, 0};
    double speedUp = 1;
    double estimatedSeconds = 0;
    double simulatedSeconds = 0;
    std::vector<LayerRecord> layers;
};

std::string JobRecordJson(const JobRecord& record);

}  // namespace lumacarve
