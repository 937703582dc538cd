/*
 * Builds a one-bit greyscale PNG in memory. Each row gets a filter byte, the whole is deflated
 * with zlib, and the signature, IHDR, IDAT and IEND chunks are written with their lengths and
 * CRCs.
 */
#include "libs/Kalvex/PngWriter.h"

#include <zlib.h>

namespace lumacarve {

namespace {

// PNG stores every integer most significant byte first.
void PutBigEndian(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

// The CRC covers type and data but not the length, so its range starts after the length is
// written.
void PutChunk(std::string& out, const char type[4], const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start),
                            static_cast<uInt>(out.size() - start));
    PutBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::string EncodePng(const PackedRows& picture) {
    if (picture.width <= 0 || picture.height <= 0)
        return {};
    // Each row starts with filter type 0; bit 0 is black, which is what a dot is.
    std::string raw;
    // One filter byte per row is added on top of the packed bytes.
    raw.reserve(static_cast<size_t>(picture.rowBytes + 1) * picture.height);
    for (int32_t y = 0; y < picture.height; ++y) {
        raw.push_back(0);
        raw.append(reinterpret_cast<const char*>(&picture.bytes[static_cast<size_t>(y) *
                                                                picture.rowBytes]),
                   picture.rowBytes);
    }
    // compressBound sizes the buffer so compress2 cannot run out of room; packedSize then holds
    // the real length, and a failure yields an empty file.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_SPEED) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(picture.width));
    PutBigEndian(header, static_cast<uint32_t>(picture.height));
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, greyscale, deflate, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace lumacarve
