#include "UITestScene.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/Screenshot.h"
#include "engine/Texture.h"
#include "engine/UIText.h"

using namespace Tavrel::Engine;
using Tavrel::Engine::Testing::UIScene;

using UITextTest = UIScene;

namespace {
TextRequest Request(std::string text, int size, int wrap) {
    TextRequest r;
    r.text = std::move(text);
    r.fontFile = Text::kDefaultFont;
    r.pixelSize = size;
    r.wrapWidth = wrap;
    return r;
}
} // namespace

TEST_F(UITextTest, DrawnIntoPixelsOnlyWhenSomethingChanges) {
    TextRasterCache& cache = TextRasterCache::Shared();
    cache.Clear();
    Text* score = UIFactory::CreateText(canvas->gameObject, "Score", "Score 120", 48, {500, 80});
    Text* twin = UIFactory::CreateText(canvas->gameObject, "Twin", "Score 120", 48, {500, 80}, {0, -200});
    OffscreenTarget target(1080, 1920);
    const auto builds = cache.Builds();
    for (int i = 0; i < 5; ++i) target.Render(world);
    EXPECT_EQ(cache.Builds(), builds + 1);  // one picture, shared by both labels, kept
    const Texture* first = score->RasterFor(1.0f).texture.get();
    EXPECT_EQ(twin->RasterFor(1.0f).texture.get(), first);

    score->text = "Score 130";
    target.Render(world);
    target.Render(world);
    EXPECT_EQ(cache.Builds(), builds + 2);
    score->color = Color::Hex(0xFFD700);
    target.Render(world);
    EXPECT_EQ(cache.Builds(), builds + 3);
    score->color.a = 0.5f;  // fading costs nothing: alpha is applied when drawing
    target.Render(world);
    EXPECT_EQ(cache.Builds(), builds + 3);
    score->text = "Score 120";
    score->color = Color::White();
    target.Render(world);
    EXPECT_EQ(cache.Builds(), builds + 3);  // seen before
    EXPECT_EQ(score->RasterFor(1.0f).texture.get(), first);

    // A window of another size draws the text again at its own pixel size, to stay crisp.
    OffscreenTarget small(540, 960);
    small.Render(world);
    small.Render(world);
    const auto afterSmall = cache.Builds();
    EXPECT_GT(afterSmall, builds + 3);
    const TextRaster half = score->RasterFor(0.5f);  // what the small window drew
    EXPECT_EQ(cache.Builds(), afterSmall);
    EXPECT_NEAR(half.blockHeight, score->RasterFor(1.0f).blockHeight / 2, 2);
}

TEST(UITextLayout, WrapsInTheWidthAndBreaksAtNewlines) {
    const std::string sentence = "Match three candies of the same colour to clear them";
    auto lines = TextRasterCache::Lines(Request(sentence, 32, 300));
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const auto& line : lines) {
        int w = 0, h = 0;
        TextRasterCache::MeasureBlock(Request(line, 32, 0), w, h);
        EXPECT_LE(w, 300) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, sentence);
    EXPECT_EQ(TextRasterCache::Lines(Request("one\ntwo\n\nfour", 32, 0)),
              (std::vector<std::string>{"one", "two", "", "four"}));
    // A word wider than the line is cut, on character boundaries (é is two bytes).
    lines = TextRasterCache::Lines(Request("ééééééééééééééééééééééééé", 32, 120));
    ASSERT_GT(lines.size(), 1u);
    for (const auto& line : lines) EXPECT_EQ(line.size() % 2, 0u);
}

TEST_F(UITextTest, ShrinkToFitMakesALongTitleFit) {
    Text* title = UIFactory::CreateText(canvas->gameObject, "Title", "Sweet victory!", 120, {400, 100});
    title->wrap = false;
    title->shrinkToFit = true;
    const TextRaster& raster = title->RasterFor(1.0f);
    EXPECT_LT(title->ShownFontSize(), 120.0f);
    EXPECT_GE(title->ShownFontSize(), title->minFontSize);
    EXPECT_LE(raster.blockWidth, 400);
    EXPECT_LE(raster.blockHeight, 100);
    const Vec2 natural = title->PreferredSize();
    EXPECT_GT(natural.x, 400.0f);  // at its own size it would not have fit
}

TEST(UITextLayout, OutlineAndShadowWidenThePictureAroundTheLetters) {
    TextRequest plain = Request("Hi", 40, 0);
    TextRequest fancy = plain;
    fancy.outline = 3;
    fancy.outlineColor = 0xFF000000;
    fancy.shadowX = 0;
    fancy.shadowY = 5;
    fancy.shadowColor = 0x80000000;
    const TextRaster a = TextRasterCache::Shared().Get(plain);
    const TextRaster b = TextRasterCache::Shared().Get(fancy);
    ASSERT_TRUE(a.texture && b.texture);
    EXPECT_EQ(b.blockWidth, a.blockWidth);
    EXPECT_EQ(b.texture->PixelWidth(), a.texture->PixelWidth() + 6);
    EXPECT_EQ(b.texture->PixelHeight(), a.texture->PixelHeight() + 6 + 5);
    EXPECT_EQ(b.blockX, 3);
    EXPECT_EQ(b.blockY, 3);
}

// The pictures no label shows (a text at the sizes it grew through) are kept within a number
// of bytes, the oldest going first; one a label still shows is never let go for it.
TEST(UITextLayout, PicturesNoLabelShowsAreKeptWithinABudgetOfBytes) {
    TextRasterCache& cache = TextRasterCache::Shared();
    cache.Clear();
    const std::size_t before = cache.capacityBytes;
    const TextRaster shown = cache.Get(Request("Shown", 64, 0));
    ASSERT_TRUE(shown.texture);
    const std::size_t one = std::size_t(shown.texture->Width()) * std::size_t(shown.texture->Height()) * 4;
    cache.capacityBytes = one * 3;
    for (int size = 40; size < 80; size += 2) cache.Get(Request("Growing", size, 0));
    EXPECT_LE(cache.UnshownBytes(), cache.capacityBytes);
    EXPECT_GT(cache.UnshownBytes(), 0u);
    const auto builds = cache.Builds();
    cache.Get(Request("Growing", 78, 0));  // the latest is kept
    cache.Get(Request("Shown", 64, 0));    // and so is the one a label shows
    EXPECT_EQ(cache.Builds(), builds);
    cache.Get(Request("Growing", 40, 0));  // the first sizes are gone
    EXPECT_EQ(cache.Builds(), builds + 1);
    cache.capacityBytes = before;
    cache.Clear();
}

// A word drawn for later (the compliments): its size is known at once, its pixels are made
// when first needed, and they are those of the word drawn at once.
TEST(UITextLayout, ATextPictureDrawnLaterKnowsItsSizeAndLooksTheSame) {
    for (auto [outline, shadowY] : {std::pair{0, 0}, {4, 6}, {3, -5}}) {
        TextRequest request = Request("Sweet!", 48, 0);
        request.outline = outline;
        request.outlineColor = 0xFF302010;
        request.shadowY = shadowY;
        request.shadowColor = 0x90000000;
        const auto later = TextRasterCache::DrawnLater(request, "Word");
        ASSERT_TRUE(later);
        EXPECT_FALSE(later->IsRasterised());
        const TextRaster now = TextRasterCache::Shared().Get(request);
        ASSERT_TRUE(now.texture);
        EXPECT_EQ(later->Width(), now.texture->PixelWidth());
        EXPECT_EQ(later->Height(), now.texture->PixelHeight());
        ASSERT_EQ(later->PixelWidth(), now.texture->PixelWidth());
        ASSERT_EQ(later->PixelHeight(), now.texture->PixelHeight());
        for (int y = 0; y < later->PixelHeight(); y += 3) {
            for (int x = 0; x < later->PixelWidth(); x += 3) ASSERT_EQ(later->PixelAt(x, y), now.texture->PixelAt(x, y));
        }
    }
    EXPECT_FALSE(TextRasterCache::DrawnLater(Request("", 48, 0), "Nothing"));
}

TEST(UITextLayout, TextHoldsNoPixelsUntilShownAndDrawsTheSameWhateverWasDrawnBefore) {
    // One face serves every size and outline: a text's size and pixels must not depend on
    // the sizes and outlines drawn before it.
    TextRequest word = Request("Yummy!", 60, 0);
    word.outline = 6;
    word.outlineColor = 0xFF402060;
    word.shadowY = 4;
    word.shadowColor = 0x80000000;
    TextRequest outlined = Request("Super!", 33, 0);
    outlined.outline = 2;
    const std::vector<TextRequest> others{Request("Good!", 18, 0), Request("Level 12", 90, 0), outlined};
    auto pixels = [](const TextRaster& raster) {
        std::vector<std::uint32_t> out;
        const Texture& t = *raster.texture;
        for (int y = 0; y < t.PixelHeight(); ++y)
            for (int x = 0; x < t.PixelWidth(); ++x) {
                const Color c = t.PixelAt(x, y);
                out.push_back(std::uint32_t(c.a * 255.0f) << 24 | std::uint32_t(c.r * 255.0f) << 16 |
                              std::uint32_t(c.g * 255.0f) << 8 | std::uint32_t(c.b * 255.0f));
            }
        return out;
    };
    // The width a face opened afresh at that size gives.
    auto freshWidth = [](const TextRequest& r) {
        TTF_Font* font = TTF_OpenFont(r.fontFile.c_str(), r.pixelSize);
        EXPECT_TRUE(font) << r.fontFile;
        if (!font) return -1;
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, r.text.c_str(), &w, &h);
        TTF_CloseFont(font);
        return w;
    };
    TextRasterCache& cache = TextRasterCache::Shared();
    cache.Clear();
    const TextRaster first = cache.Get(word);
    ASSERT_TRUE(first.texture);
    EXPECT_FALSE(first.texture->IsRasterised());  // a word made ahead holds no pixels yet
    EXPECT_EQ(first.blockWidth, freshWidth(word));
    EXPECT_EQ(first.texture->Width(), first.blockWidth + 12);
    const auto expected = pixels(first);
    EXPECT_TRUE(first.texture->IsRasterised());
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](std::uint32_t p) { return p >> 24 == 255; }));

    for (const TextRequest& other : others) {
        cache.Clear();
        const TextRaster before = cache.Get(other);
        const TextRaster again = cache.Get(word);
        ASSERT_TRUE(before.texture && again.texture) << other.text;
        EXPECT_EQ(before.blockWidth, freshWidth(other)) << other.text;
        before.texture->PixelAt(0, 0);  // the other drawn between measuring and drawing
        EXPECT_EQ(again.blockWidth, first.blockWidth) << other.text;
        EXPECT_EQ(pixels(again), expected) << "after " << other.text << " at " << other.pixelSize;
    }
}

// Text pictures are made on the raster workers, several at once beside the game thread,
// which lays out and measures text meanwhile: the fonts are shared, and each picture must
// come out as if drawn alone.
TEST(UITextLayout, TextDrawnOnTheWorkersWhileTheGameThreadMeasuresLooksTheSame) {
    std::vector<TextRequest> requests;
    for (int i = 0; i < 12; ++i) {
        TextRequest r = Request("Level " + std::to_string(10 + i) + "\nSweet!", 24 + 6 * i, i % 3 == 0 ? 0 : 150);
        r.outline = i % 4;
        r.outlineColor = 0xFF402060;
        r.shadowY = i % 2 == 0 ? 3 : 0;
        r.shadowColor = 0x80000000;
        requests.push_back(r);
    }
    auto pixels = [](const Texture& t) {
        std::vector<Color> out;
        for (int y = 0; y < t.PixelHeight(); ++y)
            for (int x = 0; x < t.PixelWidth(); ++x) out.push_back(t.PixelAt(x, y));
        return out;
    };
    std::vector<std::vector<Color>> expected;
    for (const auto& r : requests) expected.push_back(pixels(*TextRasterCache::DrawnLater(r, "Alone")));

    for (int round = 0; round < 3; ++round) {
        std::vector<std::shared_ptr<Texture>> drawn;
        for (const auto& r : requests) drawn.push_back(TextRasterCache::DrawnLater(r, "Worker"));
        for (const auto& t : drawn) t->RasteriseInBackground();
        for (bool all = false; !all;) {
            all = true;
            for (const auto& t : drawn) all = t->RasteriseInBackground() && all;
            // The game thread asks the fonts for sizes at other sizes and outlines meanwhile.
            int w = 0, h = 0;
            TextRasterCache::MeasureBlock(Request("Score 12345", 17 + round, 0), w, h);
            EXPECT_GT(w, 0);
        }
        for (std::size_t i = 0; i < drawn.size(); ++i)
            EXPECT_EQ(pixels(*drawn[i]), expected[i]) << "round " << round << ", text " << i;
    }
    Texture::StopBackgroundRasters();
}

// A label breathing with its parent (a title, a pulsing button) is one picture scaled: it
// is not drawn or measured again frame after frame, and once the scale holds still it is
// drawn again at the size it rests at, to stay crisp.
TEST_F(UITextTest, ABreathingLabelKeepsItsPictureUntilItsScaleHoldsStill) {
    GameObject* holder = UIFactory::CreateElement(canvas->gameObject, "Holder", {600, 200});
    Text* title = UIFactory::CreateText(holder, "Title", "Play", 96, {600, 200});
    title->shrinkToFit = true;
    OffscreenTarget target(540, 960);
    const auto scaleAt = [](int frame) { return 1.0f + 0.03f * (1.0f - std::cos(6.2831853f * float(frame) / 30.0f)); };
    int frame = 0;
    for (; frame < 30; ++frame) {  // one breath to settle in
        holder->transform.localScale = {scaleAt(frame), scaleAt(frame)};
        target.Render(world);
    }
    std::vector<float> scales;
    for (; frame < 30 * 6; ++frame) {
        holder->transform.localScale = {scaleAt(frame), scaleAt(frame)};
        target.Render(world);
        if (scales.empty() || scales.back() != title->RasterScale()) scales.push_back(title->RasterScale());
    }
    EXPECT_LE(scales.size(), 2u) << "five breaths draw the letters again once at most";
    EXPECT_GE(scales.back(), 0.5f * 1.03f) << "near the largest size it breathes to";
    holder->transform.localScale = {1.0f, 1.0f};
    for (int i = 0; i < 12; ++i) target.Render(world);
    EXPECT_FLOAT_EQ(title->RasterScale(), 0.5f) << "at rest: drawn again at its size";
}
