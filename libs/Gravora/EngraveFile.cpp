/*
 * Encodes a job's layers into bytes and decodes them back, checking at every step. A 12-byte
 * header of magic, version, reserved field and layer count is followed, per layer, by 48 bytes of
 * mode, parameters, sides, pitches and the CRC of the raw dots, then the packed size and the
 * deflated dots; a CRC of everything before it closes the file. Writer and Reader only append and
 * take bytes, and decoding refuses a layer whose sizes or values are out of range before
 * allocating room for it.
 */
#include "libs/Gravora/EngraveFile.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/EngineTypes.h"

namespace lumacarve {

namespace {

// The first four bytes of every engrave file; anything else is reported as NotEngraveFile.
constexpr char Magic[4] = {'L', 'E', 'G', 'V'};
// Files of a higher version are refused as NewerVersion; lower versions are read with this layout.
constexpr uint16_t Version = 1;
constexpr uint32_t MaxLayers = 4096;
constexpr int32_t MaxSide = 1 << 20;
// The unpacked dot image of one layer may not exceed 1 GiB.
constexpr uint64_t MaxLayerBytes = 1ull << 30;
// Deflate packs at most 1032 bytes into one byte; data that claims to unpack to more is
// damaged, and is refused before its room is allocated.
constexpr uint64_t MaxPackRatio = 1032;

class Writer {
public:
    void Bytes(const void* data, size_t size) {
        out_.append(static_cast<const char*>(data), size);
    }
    template <typename T>
    void Value(T value) {
        Bytes(&value, sizeof value);  // little-endian, as the machines we run on
    }
    std::string& Out() { return out_; }

private:
    std::string out_;
};

// Reads forward from the start; a read that would run past the end fails and leaves the cursor
// where it was.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool Bytes(void* data, size_t size) {
        if (bytes_.size() - at_ < size)
            return false;
        std::memcpy(data, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    template <typename T>
    bool Value(T& value) {
        return Bytes(&value, sizeof value);
    }
    // An empty view when fewer than size bytes remain.
    std::string_view Take(size_t size) {
        if (bytes_.size() - at_ < size)
            return {};
        std::string_view part = bytes_.substr(at_, size);
        at_ += size;
        return part;
    }
    size_t Left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

uint32_t Crc(std::string_view bytes) {
    // Starts from zlib's initial value, so the result is the CRC-32 of the whole view.
    uLong crc = crc32(0, nullptr, 0);
    // zlib takes at most 4 GiB at a time; our parts are smaller, but stay general.
    while (!bytes.empty()) {
        const uInt part = static_cast<uInt>(std::min<size_t>(bytes.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), part);
        bytes.remove_prefix(part);
    }
    return static_cast<uint32_t>(crc);
}

// Whether count layers of the file's shape fit into the bytes after the header.
bool LayersFit(std::string_view layers, uint32_t count) {
    // A count above MaxLayers is reported as fitting, so the caller calls the file Damaged rather
    // than Truncated.
    if (count > MaxLayers)
        return true;
    Reader probe(layers);
    for (uint32_t i = 0; i < count; ++i) {
        // Mode, speed, power, width, height, two pitches and the dot CRC: 4+8+8+4+4+8+8+4 = 48
        // bytes.
        char fixed[48];
        uint32_t packedSize = 0;
        if (!probe.Bytes(fixed, sizeof fixed) || !probe.Value(packedSize) ||
            probe.Left() < packedSize)
            return false;
        probe.Take(packedSize);
    }
    // The four bytes of the closing CRC must still be there.
    return probe.Left() >= 4;
}

bool Plausible(double value) {
    // NaN fails every comparison, so it is refused along with negatives and values from 1e7 up.
    return std::isfinite(value) && value >= 0 && value < 1e7;
}

}  // namespace

std::string EncodeEngraveFile(const std::vector<MachineLayer>& layers) {
    Writer w;
    w.Bytes(Magic, 4);
    w.Value<uint16_t>(Version);
    w.Value<uint16_t>(0);
    w.Value<uint32_t>(static_cast<uint32_t>(layers.size()));
    for (const MachineLayer& layer : layers) {
        // The buffer starts at zlib's worst-case bound and is cut to the packed size afterwards.
        uLongf packedSize = compressBound(static_cast<uLong>(layer.dots.size()));
        std::string packed(packedSize, '\0');
        if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, layer.dots.data(),
                      static_cast<uLong>(layer.dots.size()), Z_BEST_SPEED) != Z_OK)
            return {};
        packed.resize(packedSize);
        w.Value<int32_t>(layer.mode);
        w.Value<double>(layer.speed);
        w.Value<double>(layer.power);
        w.Value<int32_t>(layer.width);
        w.Value<int32_t>(layer.height);
        w.Value<double>(layer.pitchXmm);
        w.Value<double>(layer.pitchYmm);
        // The CRC covers the raw dots, so the reader checks the unpacked image and not only the
        // packed bytes.
        w.Value<uint32_t>(Crc({reinterpret_cast<const char*>(layer.dots.data()),
                               layer.dots.size()}));
        w.Value<uint32_t>(static_cast<uint32_t>(packed.size()));
        w.Bytes(packed.data(), packed.size());
    }
    // The closing CRC covers the header and all layers; the decoder checks it against every byte
    // but these last four.
    w.Value<uint32_t>(Crc(w.Out()));
    return std::move(w.Out());
}

DecodedEngraveFile DecodeEngraveFile(std::string_view bytes) {
    DecodedEngraveFile result;
    char magic[4];
    uint16_t version = 0, reserved = 0;
    uint32_t count = 0;
    Reader r(bytes);
    if (!r.Bytes(magic, 4) || std::memcmp(magic, Magic, 4) != 0) {
        result.error = EngraveFileError::NotEngraveFile;
        return result;
    }
    if (!r.Value(version) || !r.Value(reserved) || !r.Value(count)) {
        result.error = EngraveFileError::Truncated;
        return result;
    }
    if (version > Version) {
        result.error = EngraveFileError::NewerVersion;
        return result;
    }
    uint32_t stored = 0;
    std::memcpy(&stored, bytes.data() + bytes.size() - 4, 4);
    // A file under 16 bytes cannot hold header and closing CRC; the whole-file CRC is checked
    // before any layer is read.
    if (bytes.size() < 16 || Crc(bytes.substr(0, bytes.size() - 4)) != stored) {
        // A cut file fails the check too: it is truncated when its layers run past its end.
        result.error = LayersFit(bytes.substr(12), count) ? EngraveFileError::Damaged
                                                          : EngraveFileError::Truncated;
        return result;
    }
    if (count > MaxLayers) {
        result.error = EngraveFileError::Damaged;
        return result;
    }
    std::vector<MachineLayer> layers;
    for (uint32_t i = 0; i < count; ++i) {
        MachineLayer layer;
        uint32_t crc = 0, packedSize = 0;
        if (!r.Value(layer.mode) || !r.Value(layer.speed) || !r.Value(layer.power) ||
            !r.Value(layer.width) || !r.Value(layer.height) || !r.Value(layer.pitchXmm) ||
            !r.Value(layer.pitchYmm) || !r.Value(crc) || !r.Value(packedSize) ||
            r.Left() < static_cast<size_t>(packedSize) + 4) {
            result.error = EngraveFileError::Truncated;
            return result;
        }
        const std::string_view packed = r.Take(packedSize);
        const bool sidesSound = layer.width > 0 && layer.height > 0 &&
                                layer.width <= MaxSide && layer.height <= MaxSide;
        // Computed only when both sides are in 1..2^20; otherwise 0, and the layer is refused
        // below.
        const uint64_t size = sidesSound ? static_cast<uint64_t>(DotRowBytes(layer.width)) *
                                               static_cast<uint64_t>(layer.height)
                                         : 0;
        if (!sidesSound || layer.mode < 0 || layer.mode > 2 || size > MaxLayerBytes ||
            !Plausible(layer.speed) || !Plausible(layer.power) || !Plausible(layer.pitchXmm) ||
            !Plausible(layer.pitchYmm) || size > (packedSize + uint64_t{64}) * MaxPackRatio) {
            result.error = EngraveFileError::Damaged;
            return result;
        }
        // Room is allocated only after every check above has passed.
        layer.dots.resize(static_cast<size_t>(size));
        uLongf unpacked = static_cast<uLongf>(size);
        if (uncompress(layer.dots.data(), &unpacked,
                       reinterpret_cast<const Bytef*>(packed.data()),
                       static_cast<uLong>(packed.size())) != Z_OK ||
            unpacked != size ||
            Crc({reinterpret_cast<const char*>(layer.dots.data()), layer.dots.size()}) != crc) {
            result.error = EngraveFileError::Damaged;
            return result;
        }
        layers.push_back(std::move(layer));
    }
    // Only the closing CRC may follow the last layer; any extra bytes make the file Damaged.
    if (r.Left() != 4) {
        result.error = EngraveFileError::Damaged;
        return result;
    }
    // Layers are handed out only when the whole file decoded, so a failed result carries none.
    result.layers = std::move(layers);
    return result;
}

}  // namespace lumacarve
