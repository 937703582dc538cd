// The virtual machine's output folder: one folder per job with a PNG per layer and the
// job's JSON record.
#pragma once

#include <string>

#include "libs/Kalvex/DotImage.h"
#include "libs/Kalvex/JobRecord.h"

namespace lumacarve {

class JobOutput {
public:
    // Makes the next free folder "job-NNNN" below outputFolder (which ends with a
    // backslash). Number() is 0 when no folder could be made; nothing is written then.
    explicit JobOutput(const std::wstring& outputFolder);

    int Number() const { return number_; }
    // Writes the picture as "layer-N.png"; returns its file name, or empty on failure.
    std::string WriteLayer(int index, const PackedRows& picture) const;
    bool WriteRecord(const JobRecord& record) const;

private:
    std::wstring folder_;
    int number_ = 0;
};

}  // namespace lumacarve
