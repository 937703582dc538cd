// Writing and reading the packed graphic file; the format itself is PackedGraphicFormat.
#include "engine/ORVIMG32.h"

#include <cstring>

#include "libs/ORVIMG32/FileBytes.h"
#include "libs/ORVIMG32/PackedGraphicFormat.h"
#include "libs/shared/AtomicFile.h"

namespace {

using lumacarve::imaging::kLayerRecordBytes;
using lumacarve::imaging::PackedGraphic;

// A packed graphic larger than this is not one of ours (a metafile of a few hundred
// megabytes would not open anyway).
constexpr std::size_t kLargestPackedFile = 512u << 20;

bool Write(const wchar_t* target,
           const wchar_t* metafilePath,
           const PackedGraphic& fields,
           int layerCount,
           const void* layers) {
    // Refuses an empty target, a negative layer count or one above kMaxPackedLayers, and a null
    // layers pointer when records are expected; zero layers may come with null.
    if (!target || !*target || layerCount < 0 ||
        static_cast<std::uint32_t>(layerCount) > lumacarve::imaging::kMaxPackedLayers ||
        (layerCount > 0 && !layers))
        return false;
    PackedGraphic graphic = fields;
    // The source metafile is read whole, up to kLargestPackedFile, and must pass IsWholeMetafile,
    // so only what DecodePackedGraphic would accept gets packed.
    if (!lumacarve::imaging::ReadWholeFile(metafilePath, kLargestPackedFile, graphic.metafile) ||
        !lumacarve::imaging::IsWholeMetafile(graphic.metafile))
        return false;
    const auto* records = static_cast<const std::uint8_t*>(layers);
    // Copies layerCount records of kLayerRecordBytes from the caller's buffer, which must hold
    // that many bytes; at the limit that is 65536 x 40 = 2621440 bytes.
    graphic.layers.assign(records, records + layerCount * kLayerRecordBytes);
    return lumacarve::WriteFileAtomically(target, lumacarve::imaging::EncodePackedGraphic(graphic));
}

int Read(const wchar_t* metafileOut,
         const wchar_t* packedPath,
         SIZE* size,
         BYTE* optionByte8,
         BYTE* optionByte9,
         int* orientation,
         int* pixelStep,
         int* joinGap,
         void* layers) {
    // The size limit and all the decoder's checks run before any out place is touched.
    std::vector<std::uint8_t> bytes;
    if (!lumacarve::imaging::ReadWholeFile(packedPath, kLargestPackedFile, bytes))
        return 0;
    const std::optional<PackedGraphic> graphic = lumacarve::imaging::DecodePackedGraphic(bytes);
    // A file without layers counts as unreadable, so 0 always means failure and is never a valid
    // count.
    if (!graphic || graphic->LayerCount() == 0)
        return 0;
    const int count = static_cast<int>(graphic->LayerCount());
    // With every out pointer null, the call only reports the layer count, so a caller can size its
    // layers buffer first; nothing is written.
    const bool onlyCount = !metafileOut && !size && !optionByte8 && !optionByte9 && !orientation &&
                           !pixelStep && !joinGap && !layers;
    if (onlyCount)
        return count;
    // The metafile first: when it cannot be written, no out place changes either.
    if (metafileOut && !lumacarve::WriteFileAtomically(
                           metafileOut, {reinterpret_cast<const char*>(graphic->metafile.data()),
                                         graphic->metafile.size()}))
        return 0;
    if (size)
        *size = SIZE{graphic->width, graphic->height};
    if (optionByte8)
        *optionByte8 = graphic->optionFlags & 1 ? 1 : 0;
    if (optionByte9)
        *optionByte9 = graphic->optionFlags & 2 ? 1 : 0;
    if (orientation)
        *orientation = graphic->orientation;
    if (pixelStep)
        *pixelStep = graphic->pixelStep;
    if (joinGap)
        *joinGap = graphic->joinGap;
    if (layers)
        std::memcpy(layers, graphic->layers.data(), graphic->layers.size());
    return count;
}

}  // namespace

// Gathers the loose values into a PackedGraphic for Write; exceptions become FALSE instead of
// crossing the exported boundary.
BOOL __stdcall WritePackedGraphic(const wchar_t* target,
                                  const wchar_t* metafilePath,
                                  int width,
                                  int height,
                                  int optionFlags,
                                  int orientation,
                                  int pixelStep,
                                  int joinGap,
                                  int layerCount,
                                  const void* layers) {
    try {
        PackedGraphic fields;
        fields.width = width;
        fields.height = height;
        fields.optionFlags = optionFlags;
        fields.orientation = orientation;
        fields.pixelStep = pixelStep;
        fields.joinGap = joinGap;
        return Write(target, metafilePath, fields, layerCount, layers);
    } catch (...) {
        return FALSE;
    }
}

// Returns the layer count, or 0 on any failure or exception.
int __stdcall ReadPackedGraphic(const wchar_t* metafileOut,
                                const wchar_t* packedPath,
                                SIZE* size,
                                BYTE* optionByte8,
                                BYTE* optionByte9,
                                int* orientation,
                                int* pixelStep,
                                int* joinGap,
                                void* layers) {
    try {
        return Read(metafileOut, packedPath, size, optionByte8, optionByte9, orientation, pixelStep,
                    joinGap, layers);
    } catch (...) {
        return 0;
    }
}
