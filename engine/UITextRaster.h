#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Fwd.h"

namespace Tavrel::Engine {

// Everything that decides how a piece of text looks once drawn into pixels.
struct TextRequest {
    std::string text;      // UTF-8
    std::string fontFile;  // a font file path
    int pixelSize = 32;
    int wrapWidth = 0;     // pixels; 0: lines break only at '\n'
    int align = 1;         // 0 left, 1 centre, 2 right (lines within the block)
    float lineSpacing = 1.0f;
    std::uint32_t color = 0xFFFFFFFF;  // ARGB8
    int outline = 0;                   // pixels
    std::uint32_t outlineColor = 0;
    int shadowX = 0;                   // pixels, y down
    int shadowY = 0;
    std::uint32_t shadowColor = 0;
    bool operator==(const TextRequest&) const = default;
};

// Text drawn into a picture. The lines form a block at (blockX, blockY) of the picture;
// outline and shadow spill around it.
struct TextRaster {
    std::shared_ptr<Texture> texture;  // null for empty text or when no font could be opened
    int blockX = 0;
    int blockY = 0;
    int blockWidth = 0;
    int blockHeight = 0;
};

// Rendered text shared across the program, keyed by everything in the request: a label
// is drawn into pixels when its text, font, size or colours change, never per frame, and
// labels that show the same thing share one picture.
class TextRasterCache {
public:
    static TextRasterCache& Shared();

    TextRaster Get(const TextRequest& request);
    // The size of the block of lines, in pixels, without drawing anything.
    static void MeasureBlock(const TextRequest& request, int& width, int& height);
    // The picture of a request, drawn only when first shown (on the window's worker thread)
    // and not kept here: its size is measured now, without drawing.
    static std::shared_ptr<Texture> DrawnLater(const TextRequest& request, std::string name);
    // The lines the text is broken into.
    static std::vector<std::string> Lines(const TextRequest& request);

    std::uint64_t Builds() const { return builds; }
    std::uint64_t Hits() const { return hits; }
    std::size_t Size() const { return entries.size(); }
    // Bytes of the pictures kept only here, which no label shows.
    std::size_t UnshownBytes();
    void Clear();

    std::size_t capacity = 256;
    // The pictures no label shows any longer (a label's text at the sizes it grew through,
    // a score it showed a move ago) are kept only up to this many bytes of pixels, the
    // least recently used going first.
    std::size_t capacityBytes = 512 * 1024;

private:
    struct Entry {
        TextRaster raster;
        std::uint64_t lastUse = 0;
    };
    static std::string KeyOf(const TextRequest& request);
    std::size_t UnshownBytesLocked() const;
    static TextRaster Build(const TextRequest& request, std::string name = "text");

    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
    std::uint64_t tick = 0;
    std::uint64_t builds = 0;
    std::uint64_t hits = 0;
};

} // namespace Tavrel::Engine
