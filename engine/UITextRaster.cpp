#include "engine/UITextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_set>

#include "engine/PixelOps.h"
#include "engine/SdlContext.h"
#include "engine/Texture.h"

namespace Tavrel::Engine {

namespace {

// Open fonts: one face per file, and one more for outlined text (SDL_ttf keeps the outline
// as font state), set to the size asked for as it is used. A face holds its tables and a
// glyph cache, over a hundred kilobytes, so a face per size would add up over every size a
// label shrinks through. The least recently used close when too many are open.
class FontCache {
public:
    static FontCache& Shared() {
        static auto* cache = new FontCache;  // never destroyed: fonts outlive static teardown
        return *cache;
    }

    // The face of `file` set to `size` and `outline`, which it keeps until it is asked for
    // again with others.
    TTF_Font* Open(const std::string& file, int size, int outline) {
        if (!SdlContext::EnsureTtf() || size <= 0) return nullptr;
        const bool outlined = outline > 0;
        auto it = std::find_if(fonts.begin(), fonts.end(),
                               [&](const Face& f) { return f.outlined == outlined && f.file == file; });
        if (it != fonts.end()) {
            fonts.splice(fonts.begin(), fonts, it);
        } else {
            TTF_Font* font = TTF_OpenFont(file.c_str(), size);
            if (!font) {
                if (reported.insert(file).second) SDL_Log("Font %s cannot be opened: %s", file.c_str(), TTF_GetError());
                return nullptr;
            }
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            fonts.push_front({file, outlined, font, size, 0});
            if (fonts.size() > kCapacity) {
                TTF_CloseFont(fonts.back().font);
                fonts.pop_back();
            }
        }
        Face& face = fonts.front();
        if (face.size != size) {
            if (TTF_SetFontSize(face.font, size) != 0) return nullptr;
            face.size = size;
        }
        if (face.outline != outline) {
            TTF_SetFontOutline(face.font, outline);
            face.outline = outline;
        }
        return face.font;
    }

private:
    static constexpr std::size_t kCapacity = 8;
    struct Face {
        std::string file;
        bool outlined = false;
        TTF_Font* font = nullptr;
        int size = 0;
        int outline = 0;
    };
    std::list<Face> fonts;
    std::unordered_set<std::string> reported;
};

std::mutex& FontMutex() {
    static auto* m = new std::mutex;
    return *m;
}

int TextWidth(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 ? w : 0;
}

// Bytes taken by the first `count` characters of UTF-8 text.
std::size_t Utf8Bytes(const std::string& s, int count) {
    std::size_t i = 0;
    for (int n = 0; n < count && i < s.size(); ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

void WrapParagraph(TTF_Font* font, const std::string& paragraph, int width, std::vector<std::string>& out) {
    if (width <= 0 || TextWidth(font, paragraph) <= width) {
        out.push_back(paragraph);
        return;
    }
    std::string line;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(start, end - start);
        start = end + 1;
        std::string candidate = line.empty() ? word : line + ' ' + word;
        if (TextWidth(font, candidate) <= width) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) out.push_back(std::move(line));
        line.clear();
        // A word wider than the whole line is cut where it overflows.
        while (TextWidth(font, word) > width) {
            int extent = 0, count = 0;
            if (TTF_MeasureUTF8(font, word.c_str(), width, &extent, &count) != 0) break;
            const std::size_t cut = Utf8Bytes(word, std::max(1, count));
            if (cut >= word.size()) break;
            out.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = std::move(word);
    }
    out.push_back(std::move(line));
}

std::vector<std::string> Layout(TTF_Font* font, const TextRequest& r) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = r.text.find('\n', start);
        WrapParagraph(font, r.text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                      r.wrapWidth, lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

int LineSkip(TTF_Font* font, const TextRequest& r) {
    return std::max(1, int(std::lround(float(TTF_FontLineSkip(font)) * r.lineSpacing)));
}

Color ColorOf(std::uint32_t argb) { return PixelOps::Unpack(argb); }

SDL_Surface* RenderWhite(TTF_Font* font, const std::string& line) {
    if (line.empty()) return nullptr;
    return PixelOps::IntoArgb(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
}

// A text's picture holds its pixels at its own size, once drawn.
std::size_t PictureBytes(const TextRaster& r) {
    return r.texture ? std::size_t(r.texture->Width()) * std::size_t(r.texture->Height()) * 4 : 0;
}

// Kept only by the cache: no label shows it.
bool Unshown(const TextRaster& r) { return r.texture && r.texture.use_count() == 1; }

} // namespace

TextRasterCache& TextRasterCache::Shared() {
    static auto* cache = new TextRasterCache;  // never destroyed, like the fonts it draws with
    return *cache;
}

std::vector<std::string> TextRasterCache::Lines(const TextRequest& request) {
    std::lock_guard lock(FontMutex());
    TTF_Font* font = FontCache::Shared().Open(request.fontFile, request.pixelSize, 0);
    if (!font) return {};
    return Layout(font, request);
}

void TextRasterCache::MeasureBlock(const TextRequest& request, int& width, int& height) {
    width = height = 0;
    std::lock_guard lock(FontMutex());
    TTF_Font* font = FontCache::Shared().Open(request.fontFile, request.pixelSize, 0);
    if (!font || request.text.empty()) return;
    const auto lines = Layout(font, request);
    for (const auto& line : lines) width = std::max(width, TextWidth(font, line));
    height = int(lines.size() - 1) * LineSkip(font, request) + TTF_FontHeight(font);
}

std::string TextRasterCache::KeyOf(const TextRequest& r) {
    std::string key;
    key.reserve(r.text.size() + r.fontFile.size() + 96);
    key += r.text;
    key += '\x1f';
    key += r.fontFile;
    for (long long v : {(long long)r.pixelSize, (long long)r.wrapWidth, (long long)r.align,
                        (long long)std::lround(r.lineSpacing * 1000.0f), (long long)r.color, (long long)r.outline,
                        (long long)r.outlineColor, (long long)r.shadowX, (long long)r.shadowY,
                        (long long)r.shadowColor}) {
        key += '\x1f';
        key += std::to_string(v);
    }
    return key;
}

TextRaster TextRasterCache::Get(const TextRequest& request) {
    std::string key = KeyOf(request);
    std::lock_guard lock(mutex);
    ++tick;
    if (auto it = entries.find(key); it != entries.end()) {
        it->second.lastUse = tick;
        ++hits;
        return it->second.raster;
    }
    TextRaster raster = Build(request);
    ++builds;
    entries[std::move(key)] = {raster, tick};
    if (entries.size() > capacity) {
        auto oldest = entries.begin();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        entries.erase(oldest);
    }
    // Pictures a label still shows cost nothing to keep; the rest are held to a budget. The
    // one just made counts as unshown (the caller may drop it) but is kept.
    for (std::size_t unshown = UnshownBytesLocked() + PictureBytes(raster); unshown > capacityBytes;) {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (!Unshown(it->second.raster)) continue;
            if (oldest == entries.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == entries.end()) break;
        unshown -= PictureBytes(oldest->second.raster);
        entries.erase(oldest);
    }
    return raster;
}

std::size_t TextRasterCache::UnshownBytes() {
    std::lock_guard lock(mutex);
    return UnshownBytesLocked();
}

std::size_t TextRasterCache::UnshownBytesLocked() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : entries) {
        if (Unshown(entry.raster)) bytes += PictureBytes(entry.raster);
    }
    return bytes;
}

void TextRasterCache::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

namespace {

// The room outline and shadow take around the block of lines.
struct Margins {
    int left = 0, right = 0, top = 0, bottom = 0;
};
Margins MarginsOf(const TextRequest& r) {
    const int o = std::max(0, r.outline);
    const bool shadow = (r.shadowColor >> 24) != 0 && (r.shadowX != 0 || r.shadowY != 0);
    const int sx = shadow ? r.shadowX : 0, sy = shadow ? r.shadowY : 0;
    return {o + std::max(0, -sx), o + std::max(0, sx), o + std::max(0, -sy), o + std::max(0, sy)};
}

// What a text picture needs to be drawn: the lines laid out, and where each goes.
struct TextLayout {
    TextRequest request;
    std::vector<std::string> lines;
    std::vector<int> x;  // of each line's letters in the picture
    int skip = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The letters into pixels: every shadow, then every outline, then the letters.
SDL_Surface* DrawText(const TextLayout& layout) {
    const TextRequest& r = layout.request;
    std::lock_guard lock(FontMutex());
    const int o = std::max(0, r.outline);
    SDL_Surface* canvas = PixelOps::NewSurface(layout.width, layout.height);
    if (!canvas) return nullptr;
    // Untouched pixels carry the outermost colour at zero alpha, so scaling the picture
    // never blends a dark fringe into the letters.
    SDL_FillRect(canvas, nullptr, (o > 0 ? r.outlineColor : r.color) & 0x00FFFFFFu);
    const bool shadow = (r.shadowColor >> 24) != 0 && (r.shadowX != 0 || r.shadowY != 0);
    const int sx = shadow ? r.shadowX : 0, sy = shadow ? r.shadowY : 0;

    struct Glyphs {
        SDL_Surface* fill = nullptr;
        SDL_Surface* edge = nullptr;
        int x = 0, y = 0;
    };
    std::vector<Glyphs> rendered;
    // The outlined face first: the plain one is asked for after it, for every line.
    if (o > 0) {
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            Glyphs g;
            g.x = layout.x[i];
            g.y = layout.top + int(i) * layout.skip;
            if (TTF_Font* outlined = FontCache::Shared().Open(r.fontFile, r.pixelSize, o))
                g.edge = RenderWhite(outlined, layout.lines[i]);
            rendered.push_back(g);
        }
    } else {
        for (std::size_t i = 0; i < layout.lines.size(); ++i)
            rendered.push_back({nullptr, nullptr, layout.x[i], layout.top + int(i) * layout.skip});
    }
    if (TTF_Font* font = FontCache::Shared().Open(r.fontFile, r.pixelSize, 0)) {
        for (std::size_t i = 0; i < layout.lines.size(); ++i) rendered[i].fill = RenderWhite(font, layout.lines[i]);
    }
    // Back to front, so a line's outline never covers the letters of the line above.
    if (shadow) {
        for (const auto& g : rendered) {
            if (g.edge) PixelOps::CompositeOver(canvas, g.edge, g.x - o + sx, g.y - o + sy, ColorOf(r.shadowColor));
            else if (g.fill) PixelOps::CompositeOver(canvas, g.fill, g.x + sx, g.y + sy, ColorOf(r.shadowColor));
        }
    }
    for (const auto& g : rendered) {
        if (g.edge) PixelOps::CompositeOver(canvas, g.edge, g.x - o, g.y - o, ColorOf(r.outlineColor));
    }
    for (const auto& g : rendered) {
        if (g.fill) PixelOps::CompositeOver(canvas, g.fill, g.x, g.y, ColorOf(r.color));
    }
    for (auto& g : rendered) {
        if (g.fill) SDL_FreeSurface(g.fill);
        if (g.edge) SDL_FreeSurface(g.edge);
    }
    return canvas;
}

} // namespace

std::shared_ptr<Texture> TextRasterCache::DrawnLater(const TextRequest& request, std::string name) {
    return Build(request, std::move(name)).texture;
}

TextRaster TextRasterCache::Build(const TextRequest& r, std::string name) {
    TextRaster out;
    if (r.text.empty()) return out;
    auto layout = std::make_shared<TextLayout>();
    {
        std::lock_guard lock(FontMutex());
        TTF_Font* font = FontCache::Shared().Open(r.fontFile, r.pixelSize, 0);
        if (!font) return out;
        layout->lines = Layout(font, r);
        layout->skip = LineSkip(font, r);
        std::vector<int> widths;
        int blockW = 0;
        for (const auto& line : layout->lines) {
            widths.push_back(TextWidth(font, line));
            blockW = std::max(blockW, widths.back());
        }
        const int blockH = int(layout->lines.size() - 1) * layout->skip + TTF_FontHeight(font);
        if (blockW <= 0 || blockH <= 0) return out;

        const Margins margins = MarginsOf(r);
        const int left = margins.left, right = margins.right, top = margins.top, bottom = margins.bottom;
        for (std::size_t i = 0; i < layout->lines.size(); ++i) {
            const int slack = blockW - widths[i];
            layout->x.push_back(left + (r.align == 0 ? 0 : r.align == 2 ? slack : slack / 2));
        }
        layout->request = r;
        layout->top = top;
        layout->width = blockW + left + right;
        layout->height = blockH + top + bottom;
        out.blockX = left;
        out.blockY = top;
        out.blockWidth = blockW;
        out.blockHeight = blockH;
    }
    // The letters are drawn into pixels when the picture is first shown, at their own size:
    // words made ahead for a moment of play (a compliment) hold no pixels until then.
    const int width = layout->width, height = layout->height;
    out.texture = Texture::Drawn(width, height, [layout](int, int) { return DrawText(*layout); },
                                  std::move(name));
    return out;
}

} // namespace Tavrel::Engine
