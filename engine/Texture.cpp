#include "engine/Texture.h"

#include "engine/FileText.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/PixelOps.h"
#include "engine/TextureRaster.h"
#include "engine/SdlContext.h"

namespace Tavrel::Engine {

namespace {

// Every living picture, so that a renderer going away can take its uploads with it.
std::mutex& RegistryMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::unordered_set<Texture*>& Registry() {
    static auto* set = new std::unordered_set<Texture*>;
    return *set;
}
std::atomic<std::uint64_t> totalUploads{0};
std::atomic<std::uint64_t> nextSerial{1};

// While a frame is recorded, uploads that go away (a picture drawn again finer, a prepared
// copy evicted, a label's old raster freed) must outlive the frame: its calls are made after.
std::mutex& HeldMutex() {
    static auto* m = new std::mutex;
    return *m;
}
int holdDepth = 0;
std::vector<SDL_Texture*>& Held() {
    static auto* held = new std::vector<SDL_Texture*>;
    return *held;
}

constexpr int kMaxVectorRaster = 2048;


bool IsSvgPath(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".svg";
}

// The width and height the root element of an SVG states in plain pixels, if both are given.
std::optional<std::pair<int, int>> SvgStatedSize(std::string_view svg) {
    const auto open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const auto close = svg.find('>', open);
    const std::string_view tag = svg.substr(open, close == std::string_view::npos ? svg.size() - open : close - open);
    auto attribute = [&](std::string_view name) -> int {
        for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
            // Whole attribute names only ("width", not "stroke-width").
            if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
            std::size_t i = at + name.size();
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
            if (i >= tag.size() || tag[i] != '=') continue;
            ++i;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
            if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return 0;
            const char quote = tag[i++];
            const auto end = tag.find(quote, i);
            if (end == std::string_view::npos) return 0;
            std::string value(tag.substr(i, end - i));
            if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
            char* rest = nullptr;
            const double v = std::strtod(value.c_str(), &rest);
            if (rest == value.c_str() || *rest != '\0' || !(v >= 1.0) || v > 16384.0) return 0;
            return int(std::lround(v));
        }
        return 0;
    };
    const int w = attribute("width"), h = attribute("height");
    if (w <= 0 || h <= 0) return std::nullopt;
    return std::make_pair(w, h);
}

SDL_Surface* RasteriseSvg(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = (width > 0 || height > 0) ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    return s;
}

} // namespace

void Texture::DestroyLater(SDL_Texture* texture) {
    if (!texture) return;
    {
        std::lock_guard lock(HeldMutex());
        if (holdDepth > 0) {
            Held().push_back(texture);
            return;
        }
    }
    SDL_DestroyTexture(texture);
}

void Texture::HoldUploads(bool hold) {
    std::vector<SDL_Texture*> release;
    {
        std::lock_guard lock(HeldMutex());
        holdDepth += hold ? 1 : -1;
        if (holdDepth == 0) release.swap(Held());
    }
    for (SDL_Texture* t : release) SDL_DestroyTexture(t);
}

Texture::Texture(SDL_Surface* s, std::string n) : name(std::move(n)), surface(s) {
    Analyse();
    serial = nextSerial++;
    logicalWidth = pixelWidth;
    logicalHeight = pixelHeight;
    std::lock_guard lock(RegistryMutex());
    Registry().insert(this);
}

Texture::~Texture() {
    {
        std::lock_guard lock(RegistryMutex());
        Registry().erase(this);
    }
    ForgetSharedPixels();
    DropUploads();
    if (surface) SDL_FreeSurface(surface);
}

void Texture::Analyse() {
    pixelWidth = surface ? surface->w : 0;
    pixelHeight = surface ? surface->h : 0;
    opaque = PixelOps::IsOpaque(surface);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* s, std::string n) {
    if (!s) return nullptr;
    SDL_Surface* argb = PixelOps::IntoArgb(s);
    if (!argb) return nullptr;
    return std::shared_ptr<Texture>(new Texture(argb, std::move(n)));
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file, std::string* error) {
    if (IsSvgPath(file)) return LoadSvgFile(file, 0, 0, error);
    SdlContext::EnsureImage();
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) {
        if (error) *error = file.string() + ": " + IMG_GetError();
        return nullptr;
    }
    auto t = FromSurface(s, file.stem().string());
    if (t) {
        // Scaled drawing filters between pixels: transparent ones must not be black.
        if (!t->opaque) PixelOps::BleedEdges(t->surface);
    } else if (error) {
        *error = file.string() + ": cannot convert the picture";
    }
    return t;
}

std::shared_ptr<Texture> Texture::LoadSvgFile(const std::filesystem::path& file, int width, int height,
                                              std::string* error) {
    auto text = ReadFileText(file);
    if (!text) {
        if (error) *error = file.string() + ": cannot be read";
        return nullptr;
    }
    std::string svg = std::move(*text);
    if (width <= 0 && height <= 0) {
        // A drawing that states its size waits for its first use like any vector picture,
        // so it is rasterised at the window's scale, not at full size and then shrunk.
        if (auto size = SvgStatedSize(svg)) {
            width = size->first;
            height = size->second;
        }
    }
    // A lazy picture is only drawn when first shown: find a broken file now, while its name
    // can still be reported. A cut-off file has lost its closing tag.
    const auto last = svg.find_last_not_of(" \t\r\n");
    if (svg.find("<svg") == std::string::npos || last == std::string::npos || svg[last] != '>' ||
        (svg.rfind("</svg>") == std::string::npos && svg.rfind("/>") + 1 != last)) {
        if (error) *error = file.string() + ": not an SVG drawing, or cut off before its closing </svg>";
        return nullptr;
    }
    if (SDL_Surface* probe = RasteriseSvg(svg, 1, 1)) {
        SDL_FreeSurface(probe);
    } else {
        if (error) *error = file.string() + ": not a drawable SVG (" + IMG_GetError() + ")";
        return nullptr;
    }
    auto t = FromSvgText(svg, width, height, file.stem().string());
    if (!t && error) *error = file.string() + ": not a drawable SVG (" + IMG_GetError() + ")";
    return t;
}

namespace {
// Drawings already rasterised, by source and size: every world of a process (the playtest
// bot runs one per game) shares them instead of rasterising the same drawing again. They
// are only ever read once made; the game draws the same few dozen all its life.
struct SvgMemo {
    std::mutex lock;
    std::unordered_map<std::string, std::shared_ptr<Texture>> pictures;
};
SvgMemo& Memo() {
    static SvgMemo memo;
    return memo;
}
} // namespace

std::shared_ptr<Texture> Texture::FromSvgText(std::string_view svgText, int width, int height, std::string n) {
    std::string key = std::to_string(width) + "x" + std::to_string(height) + "|" + n + "|";
    key.append(svgText);
    // Made under the lock: worlds on other threads asking for the same drawing at the same
    // moment wait for this one rather than rasterise it too.
    std::lock_guard guard(Memo().lock);
    if (auto it = Memo().pictures.find(key); it != Memo().pictures.end()) return it->second;
    auto made = RasteriseFromSvgText(svgText, width, height, std::move(n));
    if (made) Memo().pictures.emplace(std::move(key), made);
    return made;
}

std::shared_ptr<Texture> Texture::RasteriseFromSvgText(std::string_view svgText, int width, int height, std::string n) {
    std::string svg(svgText);
    auto source = [svg](int w, int h) { return RasteriseSvg(svg, w, h); };
    if (width > 0 && height > 0) {
        // Its size is known: nothing is drawn until the picture is first needed.
        if (svg.find("<svg") == std::string::npos) return nullptr;
        auto t = Drawn(width, height, std::move(source), std::move(n), true);
        t->growsPastLogical = true;
        return t;
    }
    SDL_Surface* natural = RasteriseSvg(svg, 0, 0);
    if (!natural) return nullptr;
    int logicalW = natural->w, logicalH = natural->h;
    SDL_Surface* raster = natural;
    if (width > 0 || height > 0) {
        SDL_Surface* sized = RasteriseSvg(svg, width, height);
        SDL_FreeSurface(natural);
        if (!sized) return nullptr;
        raster = sized;
        logicalW = sized->w;
        logicalH = sized->h;
    }
    auto t = FromSurface(raster, std::move(n));
    if (!t) return nullptr;
    t->source = std::move(source);
    t->bleed = true;
    t->growsPastLogical = true;
    t->logicalWidth = logicalW;
    t->logicalHeight = logicalH;
    if (!t->opaque) PixelOps::BleedEdges(t->surface);
    return t;
}

std::shared_ptr<Texture> Texture::Drawn(int width, int height, RasterSource source, std::string n, bool bleedEdges) {
    if (width <= 0 || height <= 0 || !source) return nullptr;
    std::shared_ptr<Texture> t(new Texture(nullptr, std::move(n)));
    t->source = std::move(source);
    t->bleed = bleedEdges;
    t->logicalWidth = width;
    t->logicalHeight = height;
    return t;
}

namespace {
std::atomic<float> firstRasterScale{1.0f};
std::mutex& RealizeMutex() {
    static auto* m = new std::mutex;
    return *m;
}
} // namespace

void Texture::SetFirstRasterScale(float scale) { firstRasterScale = std::clamp(scale, 0.125f, 1.0f); }

float Texture::FirstRasterScale() { return firstRasterScale.load(); }

void Texture::RealizeNow() const {
    std::lock_guard lock(RealizeMutex());
    if (surface || pixelsDropped) return;
    if (background) {
        // Being made in the background: made here if the worker has not started on it yet,
        // else waited for.
        std::shared_ptr<Raster> raster = std::move(background);
        raster->MakeOrWait();
        Adopt(*raster);
        return;
    }
    const float scale = firstRasterScale.load();
    const int w = std::max(1, int(std::lround(float(logicalWidth) * scale)));
    const int h = std::max(1, int(std::lround(float(logicalHeight) * scale)));
    SDL_Surface* raster = PixelOps::IntoArgb(source(w, h));
    if (!raster) {
        // A drawing that cannot be rasterised shows as clear, said once.
        SDL_Log("Picture %s cannot be drawn: %s", name.c_str(), SDL_GetError());
        raster = PixelOps::NewSurface(w, h);
        if (!raster) return;
        SDL_FillRect(raster, nullptr, 0);
    }
    surface = raster;
    pixelWidth = surface->w;
    pixelHeight = surface->h;
    opaque = PixelOps::IsOpaque(surface);
    // Scaled drawing filters between pixels: transparent ones must not be black.
    if (bleed && !opaque) PixelOps::BleedEdges(surface);
    serial = nextSerial++;
}

void Texture::Adopt(Raster& raster) const {
    surface = raster.pixels;
    raster.pixels = nullptr;
    if (!surface) return;
    pixelWidth = surface->w;
    pixelHeight = surface->h;
    opaque = raster.opaque;
    serial = nextSerial++;
}

bool Texture::RasteriseInBackground(int shownWidth, int shownHeight) const {
    const bool made = (surface || pixelsDropped) && !pixelsLetGo;
    if (!source || (made && (shownWidth <= 0 || stopGrowing) && !background)) return true;
    std::lock_guard lock(RealizeMutex());
    if (pixelsLetGo) {
        // Shown again after letting its pixels go: drawn again at the size it had.
        if (!background) {
            background = std::make_shared<Raster>(source, name, pixelWidth, pixelHeight, bleed, false);
            background->KeepGoing();
            return false;
        }
        if (!background->IsMade()) {
            background->KeepGoing();
            return false;
        }
        std::shared_ptr<Raster> raster = std::move(background);
        TakeBack(*raster);
        return true;
    }
    if (background) {
        if (!background->IsMade()) {
            background->KeepGoing();
            return false;
        }
        std::shared_ptr<Raster> raster = std::move(background);
        if (!surface && !pixelsDropped) {
            Adopt(*raster);
        } else if (raster->pixels) {
            SDL_Surface* finer = raster->pixels;
            raster->pixels = nullptr;
            const_cast<Texture*>(this)->ReplaceSurface(finer);
        } else {
            stopGrowing = true;  // a finer raster could not be made: the one there stays
        }
    }
    // The first raster at the window's scale, grown at once to the size it is shown at: the
    // raster drawing it first and then growing it would end with.
    const float scale = firstRasterScale.load();
    const bool has = surface || pixelsDropped;
    int w = has ? pixelWidth : std::max(1, int(std::lround(float(logicalWidth) * scale)));
    int h = has ? pixelHeight : std::max(1, int(std::lround(float(logicalHeight) * scale)));
    const bool grow = shownWidth > 0 && !stopGrowing && GrownRaster(shownWidth, shownHeight, w, h);
    if (has && !grow) return true;
    background = std::make_shared<Raster>(source, name, w, h, bleed, has);
    background->KeepGoing();
    return false;
}

std::shared_ptr<Texture> Texture::Placeholder(std::string n) {
    constexpr int kSize = 64, kCheck = 8;
    SDL_Surface* s = PixelOps::NewSurface(kSize, kSize);
    if (!s) return nullptr;
    for (int y = 0; y < kSize; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSize; ++x) row[x] = ((x / kCheck + y / kCheck) % 2) ? 0xFF000000u : 0xFFFF00FFu;
    }
    auto t = FromSurface(s, std::move(n));
    if (t) t->placeholder = true;
    return t;
}

void Texture::TakeBack(Raster& raster) const {
    surface = raster.pixels;
    raster.pixels = nullptr;
    if (!surface) {
        surface = PixelOps::NewSurface(pixelWidth, pixelHeight);  // said by the raster, shown clear
        if (surface) SDL_FillRect(surface, nullptr, 0);
    }
    pixelsDropped = false;
    pixelsLetGo = false;
}

bool Texture::LetPixelsGo(SDL_Renderer* renderer) const {
    std::lock_guard lock(RealizeMutex());
    if (!source || pixelsLetGo || background || !(surface || pixelsDropped)) return false;
    if (uploadsByRenderer.size() != 1 || uploadsByRenderer.front().renderer != renderer) return false;
    ForgetSharedPixels();  // on the software renderer, the pixels go with the upload
    for (auto& v : uploadsByRenderer.front().variants) DestroyLater(v.texture);
    DestroyLater(uploadsByRenderer.front().texture);
    uploadsByRenderer.clear();
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
    variantSource.reset();
    pixelsDropped = true;
    pixelsLetGo = true;
    return true;
}

std::size_t Texture::LetGoOfUnshown(SDL_Renderer* renderer, const std::vector<std::uint64_t>& shown,
                                    std::size_t fromBytes) {
    std::size_t freed = 0;
    std::lock_guard lock(RegistryMutex());
    for (Texture* t : Registry()) {
        const std::size_t bytes = std::size_t(t->pixelWidth) * std::size_t(t->pixelHeight) * 4;
        if (bytes < fromBytes || std::binary_search(shown.begin(), shown.end(), t->serial)) continue;
        if (t->LetPixelsGo(renderer)) freed += bytes;
    }
    return freed;
}

void Texture::RestorePixels() const {
    if (!pixelsDropped) return;
    std::lock_guard lock(RealizeMutex());
    if (!pixelsDropped) return;
    if (pixelsLetGo && background) {
        // Being drawn again in the background: made here, or waited for.
        std::shared_ptr<Raster> raster = std::move(background);
        raster->MakeOrWait();
        TakeBack(*raster);
        return;
    }
    pixelsDropped = false;
    pixelsLetGo = false;
    // The same drawing at the same size: the same pixels as before.
    SDL_Surface* raster = PixelOps::IntoArgb(source(pixelWidth, pixelHeight));
    if (!raster) {
        SDL_Log("Picture %s cannot be drawn: %s", name.c_str(), SDL_GetError());
        raster = PixelOps::NewSurface(pixelWidth, pixelHeight);
        if (!raster) return;
        SDL_FillRect(raster, nullptr, 0);
    }
    surface = raster;
    if (bleed && !opaque) PixelOps::BleedEdges(surface);
}

Color Texture::PixelAt(int x, int y) const {
    Realize();
    RestorePixels();
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return Color::Clear();
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                             y * surface->pitch);
    return PixelOps::Unpack(row[x]);
}

void Texture::ReplaceSurface(SDL_Surface* newSurface) {
    SDL_Surface* argb = PixelOps::IntoArgb(newSurface);
    if (!argb) return;
    ForgetSharedPixels();
    DropUploads();
    if (surface) SDL_FreeSurface(surface);
    surface = argb;
    pixelsDropped = false;
    if (pixelsLetGo) background.reset();  // being drawn again as it was: not needed now
    pixelsLetGo = false;
    Analyse();
    serial = nextSerial++;
}

bool Texture::GrownRaster(int wantWidth, int wantHeight, int& width, int& height) const {
    if (!IsVector() || width <= 0 || height <= 0) return false;
    const float need = std::max(float(wantWidth) / float(width), float(wantHeight) / float(height));
    if (need <= 1.1f) return false;
    // Grow by at least half again, so a growing sprite settles after a step or two.
    float factor = std::max(need, 1.5f);
    float cap = float(kMaxVectorRaster) / float(std::max(width, height));
    // Pictures drawn from code were made for their logical size: never finer than that.
    if (!growsPastLogical) cap = std::min(cap, float(logicalWidth) / float(width));
    factor = std::min(factor, cap);
    if (factor <= 1.01f) return false;
    width = std::max(1, int(std::lround(float(width) * factor)));
    height = std::max(1, int(std::lround(float(height) * factor)));
    return true;
}

bool Texture::EnsureResolution(int wantWidth, int wantHeight) {
    Realize();
    int w = pixelWidth, h = pixelHeight;
    if (!GrownRaster(wantWidth, wantHeight, w, h)) return false;
    SDL_Surface* raster = source(w, h);
    if (!raster) return false;
    ReplaceSurface(raster);
    if (bleed && !opaque) PixelOps::BleedEdges(surface);
    return true;
}

Texture::Upload* Texture::FindUpload(SDL_Renderer* renderer) const {
    for (auto& u : uploadsByRenderer) {
        if (u.renderer == renderer) return &u;
    }
    return nullptr;
}

SDL_Texture* Texture::Acquire(SDL_Renderer* renderer) const {
    Realize();
    if (!renderer || (!surface && !pixelsDropped)) return nullptr;
    Upload* upload = FindUpload(renderer);
    if (upload && upload->texture) return upload->texture;
    RestorePixels();
    if (!surface) return nullptr;
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_Texture* t = software ? UploadSharingPixels(renderer) : nullptr;
    if (!t) t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) return nullptr;
    if (!software && source && !pixelsHeldBy) {
        // The renderer keeps the pixels now; ours can be drawn again from the source.
        std::lock_guard lock(RealizeMutex());
        SDL_FreeSurface(surface);
        surface = nullptr;
        pixelsDropped = true;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    ++uploads;
    ++totalUploads;
    if (!upload) {
        uploadsByRenderer.push_back({});
        upload = &uploadsByRenderer.back();
        upload->renderer = renderer;
    }
    upload->texture = t;
    return t;
}

std::uint64_t Texture::TotalUploads() { return totalUploads.load(); }

SDL_Texture* Texture::UploadSharingPixels(SDL_Renderer* renderer) const {
    // SDL's software renderer keeps a texture's pixels in a surface of its own, so a picture
    // drawn by it would be held twice: ours, and the renderer's copy. A streaming texture
    // there gives its pixels out, so the picture keeps those instead of its own.
    if (pixelsHeldBy) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (!t) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_Surface* view = nullptr;
    if (SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) == 0 &&
        SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        // Unlocking a software texture leaves its pixels where they are, for its whole life.
        SDL_UnlockTexture(t);
        view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, surface->w, surface->h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    }
    if (!view) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(surface, &mode);
    SDL_SetSurfaceBlendMode(view, mode);
    SDL_FreeSurface(surface);
    surface = view;
    pixelsHeldBy = renderer;
    return t;
}

void Texture::TakePixelsBack() const {
    if (!pixelsHeldBy) return;
    pixelsHeldBy = nullptr;
    SDL_Surface* own = PixelOps::NewSurface(surface->w, surface->h);
    if (own) {
        for (int y = 0; y < surface->h; ++y)
            SDL_memcpy(static_cast<std::uint8_t*>(own->pixels) + y * own->pitch,
                       static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch, std::size_t(surface->w) * 4);
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetSurfaceBlendMode(surface, &mode);
        SDL_SetSurfaceBlendMode(own, mode);
    } else {
        SDL_Log("Picture %s lost its pixels with its renderer (out of memory)", name.c_str());
    }
    SDL_FreeSurface(surface);
    surface = own;
}

void Texture::ForgetSharedPixels() const {
    // The pixels are about to be replaced or freed: nothing to copy back.
    if (!pixelsHeldBy) return;
    pixelsHeldBy = nullptr;
    SDL_FreeSurface(surface);  // the view only: the pixels go with the upload
    surface = nullptr;
}

void Texture::DropUploads() {
    TakePixelsBack();
    for (auto& u : uploadsByRenderer) {
        DestroyLater(u.texture);
        for (auto& v : u.variants) DestroyLater(v.texture);
    }
    uploadsByRenderer.clear();
}

void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
    std::lock_guard lock(RegistryMutex());
    for (Texture* t : Registry()) {
        auto& list = t->uploadsByRenderer;
        for (auto it = list.begin(); it != list.end();) {
            if (it->renderer != renderer) {
                ++it;
                continue;
            }
            if (t->pixelsHeldBy == renderer) t->TakePixelsBack();
            if (it->texture) SDL_DestroyTexture(it->texture);
            for (auto& v : it->variants) {
                if (v.texture) SDL_DestroyTexture(v.texture);
            }
            it = list.erase(it);
        }
    }
}

void Texture::TrimVariants(SDL_Renderer* renderer, std::uint64_t frame, std::uint64_t maxIdleFrames) {
    std::lock_guard lock(RegistryMutex());
    for (Texture* t : Registry()) {
        Upload* upload = t->FindUpload(renderer);
        if (!upload) continue;
        auto& list = upload->variants;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](Variant& v) {
                                      if (v.lastFrame + maxIdleFrames >= frame) return false;
                                      if (v.texture) SDL_DestroyTexture(v.texture);
                                      return true;
                                  }),
                   list.end());
    }
}

std::size_t Texture::PreparedBytes(SDL_Renderer* renderer) {
    std::size_t bytes = 0;
    std::lock_guard lock(RegistryMutex());
    for (Texture* t : Registry()) {
        const Upload* upload = t->FindUpload(renderer);
        if (!upload) continue;
        for (const Variant& v : upload->variants) {
            int w = 0, h = 0;
            if (v.texture && SDL_QueryTexture(v.texture, nullptr, nullptr, &w, &h) == 0)
                bytes += std::size_t(w) * std::size_t(h) * 4;
        }
    }
    return bytes;
}

} // namespace Tavrel::Engine
