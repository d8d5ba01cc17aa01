#include "content/UiKit.h"

#include "content/TypeScale.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <unordered_map>
#include <utility>

#include "core/AnimatedButton.h"
#include "core/CanvasGroupTint.h"
#include "core/Theme.h"
#include "content/PictureCache.h"
#include "content/SvgText.h"
#include "content/Widgets.h"
#include "engine/Animator.h"
#include "engine/Texture.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"

namespace Tavrel::Content::UiKit {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::Text;
using Engine::Texture;
using Engine::Vec2;

namespace {

using SvgText::N;

std::string Open(int w, int h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">";
}

std::string VerticalGradient(const std::string& id, const std::string& top, const std::string& bottom,
                             double topOpacity = 1.0, double bottomOpacity = 1.0) {
    return "<linearGradient id=\"" + id + "\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0%\" stop-color=\"" +
           top + "\" stop-opacity=\"" + N(topOpacity) + "\"/><stop offset=\"100%\" stop-color=\"" + bottom +
           "\" stop-opacity=\"" + N(bottomOpacity) + "\"/></linearGradient>";
}

std::string RoundRect(double x, double y, double w, double h, double r, const std::string& attributes) {
    return "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(w) + "\" height=\"" + N(h) + "\" rx=\"" + N(r) +
           "\" ry=\"" + N(r) + "\" " + attributes + "/>";
}

std::string CircleAt(double cx, double cy, double r, const std::string& attributes) {
    return "<circle cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" r=\"" + N(r) + "\" " + attributes + "/>";
}

// A soft shadow: stacked faint copies of a rounded rectangle, each a little larger.
std::string SoftShadow(Core::Theme& t, double x, double y, double w, double h, double r, int layers, double spread) {
    std::string out;
    for (int i = layers; i >= 1; --i) {
        const double g = spread * i / layers;
        out += RoundRect(x - g, y - g, w + 2 * g, h + 2 * g, r + g, "fill=\"" + t.Hex("popupShadow") + "\" fill-opacity=\"0.07\"");
    }
    return out;
}

constexpr double kShadowMargin = 50.0;  // room for the shadow: its spread plus its drop

std::string FrameSvg(Core::Theme& t, int w, int h) {
    const double m = kShadowMargin;
    const double fw = w - 2 * m, fh = h - 2 * m;
    const double r = 64;
    const std::string gloss = t.Hex("uiGloss"), rim = t.Hex("uiRim");
    std::string s = Open(w, h);
    s += "<defs>" + VerticalGradient("body", t.Hex("frameTop"), t.Hex("frameBottom")) +
         VerticalGradient("gloss", gloss, gloss, 0.55, 0.0) +
         VerticalGradient("well", t.Hex("frameWellTop"), t.Hex("frameWellBottom")) + "</defs>";
    s += SoftShadow(t, m, m + 14, fw, fh, r, 8, 30);
    s += RoundRect(m, m, fw, fh, r, "fill=\"" + t.Hex("frameEdge") + "\"");
    s += RoundRect(m + 9, m + 9, fw - 18, fh - 18, r - 9, "fill=\"url(#body)\"");
    s += RoundRect(m + 16, m + 16, fw - 32, fh - 32, r - 16, "fill=\"none\" stroke=\"" + rim + "\" stroke-opacity=\"0.45\" stroke-width=\"4\"");
    s += RoundRect(m + 28, m + 22, fw - 56, std::min(150.0, fh * 0.22), r - 24, "fill=\"url(#gloss)\"");
    // The well the content sits in: a deeper berry, with a light rim at its lower edge.
    const double wx = m + 44, wy = m + 130, ww = fw - 88, wh = fh - 130 - 190;
    if (wh > 40) {
        s += RoundRect(wx, wy + 4, ww, wh, 40, "fill=\"" + rim + "\" fill-opacity=\"0.35\"");
        s += RoundRect(wx, wy, ww, wh, 40, "fill=\"url(#well)\"");
    }
    // Sugar sprinkles on the frame.
    const struct {
        double x, y, r;
        const char* colour;
    } dots[] = {{0.07, 0.5, 7, "sprinkleYellow"}, {0.94, 0.42, 6, "sprinkleBlue"}, {0.05, 0.82, 5, "sprinkleWhite"},
                {0.95, 0.76, 8, "sprinkleYellow"}, {0.5, 0.965, 6, "sprinkleWhite"}, {0.28, 0.968, 5, "sprinkleBlue"},
                {0.72, 0.962, 5, "sprinkleYellow"}};
    for (const auto& d : dots) {
        s += CircleAt(m + d.x * fw, m + d.y * fh, d.r, "fill=\"" + t.Hex(d.colour) + "\" fill-opacity=\"0.9\"");
    }
    s += "</svg>";
    return s;
}

std::string RibbonSvg(Core::Theme& t, int w, int h) {
    const double band = h * 0.74;
    const std::string gloss = t.Hex("uiGloss");
    std::string s = Open(w, h);
    s += "<defs>" + VerticalGradient("band", t.Hex("ribbonTop"), t.Hex("ribbonBottom")) +
         VerticalGradient("tail", t.Hex("ribbonTailTop"), t.Hex("ribbonTailBottom")) +
         VerticalGradient("gloss", gloss, gloss, 0.5, 0.0) + "</defs>";
    const std::string edge = t.Hex("ribbonEdge");
    const std::string foldColour = t.Hex("ribbonFold");
    // The tails hang behind the band's ends, notched at their outer ends, with a dark fold
    // where the band turns under.
    auto tail = [&](bool left) {
        auto X = [&](double f) { return N(left ? f * w : w - f * w); };
        const double top = h * 0.3, bottom = h - 4;
        const std::string pts = X(0.015) + "," + N(top) + " " + X(0.2) + "," + N(top) + " " + X(0.2) + "," +
                                N(bottom) + " " + X(0.015) + "," + N(bottom) + " " + X(0.065) + "," +
                                N((top + bottom) * 0.5);
        s += "<polygon points=\"" + pts + "\" fill=\"url(#tail)\" stroke=\"" + edge +
             "\" stroke-width=\"6\" stroke-linejoin=\"round\"/>";
        const std::string fold = X(0.1) + "," + N(band - 3) + " " + X(0.2) + "," + N(band - 3) + " " + X(0.2) + "," +
                                 N(bottom);
        s += "<polygon points=\"" + fold + "\" fill=\"" + foldColour + "\" stroke=\"" + edge +
             "\" stroke-width=\"4\" stroke-linejoin=\"round\"/>";
    };
    tail(true);
    tail(false);
    s += RoundRect(w * 0.1, 4, w * 0.8, band - 6, 26, "fill=\"url(#band)\" stroke=\"" + edge + "\" stroke-width=\"7\"");
    s += RoundRect(w * 0.1 + 14, 12, w * 0.8 - 28, band * 0.36, 16, "fill=\"url(#gloss)\"");
    s += "</svg>";
    return s;
}

// A button's colours are the palette's "<key>ButtonTop", "<key>ButtonBottom" and
// "<key>ButtonEdge" (the edge also outlines its label).
struct ButtonScheme {
    const char* key;
    std::string Colour(const char* part) const { return std::string(key) + "Button" + part; }
};
constexpr ButtonScheme kGreen{"green"};
constexpr ButtonScheme kBlue{"blue"};
constexpr ButtonScheme kGold{"gold"};

std::string ButtonSvg(Core::Theme& t, int w, int h, const ButtonScheme& scheme) {
    const double depth = std::max(6.0, h * 0.07);
    const double r = std::min(h * 0.42, 48.0);
    const std::string edge = t.Hex(scheme.Colour("Edge"));
    const std::string gloss = t.Hex("uiGloss");
    std::string s = Open(w, h);
    s += "<defs>" + VerticalGradient("body", t.Hex(scheme.Colour("Top")), t.Hex(scheme.Colour("Bottom"))) +
         VerticalGradient("gloss", gloss, gloss, 0.7, 0.05) + "</defs>";
    s += RoundRect(3, depth + 3, w - 6, h - depth - 6, r, "fill=\"" + t.Hex("uiButtonShadow") + "\" fill-opacity=\"0.25\"");
    s += RoundRect(3, depth, w - 6, h - depth - 3, r, "fill=\"" + edge + "\"");
    s += RoundRect(3, 3, w - 6, h - depth - 3, r, "fill=\"url(#body)\" stroke=\"" + edge + "\" stroke-width=\"6\"");
    s += RoundRect(16, 10, w - 32, (h - depth) * 0.4, r * 0.7, "fill=\"url(#gloss)\"");
    s += CircleAt(w - r * 0.9, (h - depth) * 0.28, std::max(4.0, h * 0.045), "fill=\"" + gloss + "\" fill-opacity=\"0.8\"");
    s += "</svg>";
    return s;
}

std::string StarPoints(double cx, double cy, double outer, double inner) {
    std::string pts;
    for (int i = 0; i < 10; ++i) {
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double rr = i % 2 == 0 ? outer : inner;
        pts += N(cx + rr * std::cos(a)) + "," + N(cy + rr * std::sin(a)) + " ";
    }
    return pts;
}

std::string StarSvg(Core::Theme& t, int size, bool earned) {
    const double c = size / 2.0;
    const std::string top = t.Hex(earned ? "starTop" : "starOffTop");
    const std::string bottom = t.Hex(earned ? "starBottom" : "starOffBottom");
    const std::string edge = t.Hex(earned ? "starEdge" : "starOffEdge");
    const std::string gloss = t.Hex("uiGloss");
    std::string s = Open(size, size);
    s += "<defs>" + VerticalGradient("body", top, bottom) + VerticalGradient("gloss", gloss, gloss, 0.75, 0.0) +
         "</defs>";
    s += "<polygon points=\"" + StarPoints(c, c * 1.06, c * 0.94, c * 0.45) + "\" fill=\"" + edge +
         "\" fill-opacity=\"0.35\"/>";
    s += "<polygon points=\"" + StarPoints(c, c, c * 0.92, c * 0.44) + "\" fill=\"url(#body)\" stroke=\"" + edge +
         "\" stroke-width=\"" + N(size * 0.055) + "\" stroke-linejoin=\"round\"/>";
    s += "<polygon points=\"" + StarPoints(c, c * 0.96, c * 0.52, c * 0.25) + "\" fill=\"url(#gloss)\"/>";
    s += "</svg>";
    return s;
}

std::string CoinSvg(Core::Theme& t, int size) {
    const double c = size / 2.0;
    const std::string inner = t.Hex("coinInnerEdge");
    std::string s = Open(size, size);
    s += "<defs>" + VerticalGradient("rim", t.Hex("coinRimTop"), t.Hex("coinRimBottom")) +
         VerticalGradient("face", t.Hex("coinFaceTop"), t.Hex("coinFaceBottom")) + "</defs>";
    s += CircleAt(c, c * 1.04, c * 0.94, "fill=\"" + t.Hex("coinShadow") + "\" fill-opacity=\"0.35\"");
    s += CircleAt(c, c, c * 0.92, "fill=\"url(#rim)\" stroke=\"" + t.Hex("coinEdge") + "\" stroke-width=\"" + N(size * 0.05) + "\"");
    s += CircleAt(c, c, c * 0.66, "fill=\"url(#face)\" stroke=\"" + inner + "\" stroke-width=\"" + N(size * 0.035) + "\"");
    s += "<polygon points=\"" + StarPoints(c, c * 1.02, c * 0.42, c * 0.2) + "\" fill=\"" + t.Hex("coinStar") +
         "\" stroke=\"" + inner + "\" stroke-width=\"" +
         N(size * 0.02) + "\" stroke-linejoin=\"round\"/>";
    s += "<ellipse cx=\"" + N(c * 0.7) + "\" cy=\"" + N(c * 0.55) + "\" rx=\"" + N(c * 0.22) + "\" ry=\"" + N(c * 0.12) +
         "\" fill=\"" + t.Hex("uiGloss") + "\" fill-opacity=\"0.7\"/>";
    s += "</svg>";
    return s;
}

// A round badge with a white mark: a tick (green) or a cross (red).
std::string BadgeSvg(Core::Theme& t, int size, bool tick) {
    const double c = size / 2.0;
    const std::string top = t.Hex(tick ? "tickTop" : "crossTop");
    const std::string bottom = t.Hex(tick ? "tickBottom" : "crossBottom");
    const std::string edge = t.Hex(tick ? "tickEdge" : "crossEdge");
    const std::string gloss = t.Hex("uiGloss");
    std::string s = Open(size, size);
    s += "<defs>" + VerticalGradient("body", top, bottom) + VerticalGradient("gloss", gloss, gloss, 0.6, 0.0) +
         "</defs>";
    s += CircleAt(c, c, c * 0.92, "fill=\"url(#body)\" stroke=\"" + edge + "\" stroke-width=\"" + N(size * 0.06) + "\"");
    s += "<ellipse cx=\"" + N(c) + "\" cy=\"" + N(c * 0.55) + "\" rx=\"" + N(c * 0.6) + "\" ry=\"" + N(c * 0.32) +
         "\" fill=\"url(#gloss)\"/>";
    const std::string path = tick ? "M " + N(size * 0.27) + " " + N(size * 0.52) + " L " + N(size * 0.44) + " " +
                                        N(size * 0.68) + " L " + N(size * 0.74) + " " + N(size * 0.34)
                                  : "M " + N(size * 0.33) + " " + N(size * 0.33) + " L " + N(size * 0.67) + " " +
                                        N(size * 0.67) + " M " + N(size * 0.67) + " " + N(size * 0.33) + " L " +
                                        N(size * 0.33) + " " + N(size * 0.67);
    const std::string line = "fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"" + path + "\"";
    s += "<path stroke=\"" + edge + "\" stroke-width=\"" + N(size * 0.2) + "\" " + line + "/>";
    s += "<path stroke=\"" + t.Hex("uiBadgeMark") + "\" stroke-width=\"" + N(size * 0.12) + "\" " + line + "/>";
    s += "</svg>";
    return s;
}

std::string ChipSvg(Core::Theme& t, int w, int h) {
    std::string s = Open(w, h);
    s += RoundRect(2, 2, w - 4, h - 4, h / 2.0 - 2, "fill=\"" + t.Hex("chipFill") + "\" fill-opacity=\"0.72\" stroke=\"" + t.Hex("uiRim") + "\" stroke-opacity=\"0.6\" stroke-width=\"4\"");
    s += "</svg>";
    return s;
}

PictureCache& Art(GameObject* object) { return PictureCache::Of(object->GetWorld()); }
Core::Theme& ThemeOf(GameObject* object) { return Core::Theme::Of(object->GetWorld()); }

// Where a reskin puts a picture file that replaces a drawing ("UI/GreenButton").
std::string PicturePath(const std::string& kind) { return "UI/" + kind; }

// The UI's white letters: outlined, with the theme's "uiTextShadow" under them.
Widgets::LetterStyle Outlined(Engine::World& world, Color outline, float width) {
    return {outline, width, Core::Theme::Of(world).Colour("uiTextShadow"), {0.0f, -width * 0.9f}};
}

Core::AnimatedButton* MakeButton(GameObject* parent, std::string name, std::string label, Vec2 size, Vec2 position,
                                 const ButtonScheme& scheme, float labelOffsetX = 0.0f) {
    const int w = int(std::lround(size.x)), h = int(std::lround(size.y));
    Core::Theme& theme = ThemeOf(parent);
    auto picture = Art(parent).Get(PicturePath(scheme.Colour("")), w, h, [&] { return ButtonSvg(theme, w, h, scheme); });
    Image* image = Engine::UIFactory::CreateImage(parent, std::move(name), size, position, picture);
    Core::AnimatedButton* button = Widgets::Pressable(image, Widgets::PressSound::On);
    const float depth = std::max(6.0f, size.y * 0.07f);
    Text* text = Widgets::Label(image->gameObject, "Label", std::move(label),
                                std::min(float(TypeScale::kButton.size), size.y * 0.42f),
                                {size.x - 40.0f - std::abs(labelOffsetX) * 2.0f, size.y - depth},
                                {labelOffsetX, depth * 0.5f}, Color::White(),
                                Outlined(parent->GetWorld(), theme.Colour(scheme.Colour("Edge")),
                                         std::max(3.0f, size.y * 0.04f)));
    text->font = TypeScale::DisplayFont();
    return button;
}

using Widgets::Picture;

} // namespace

Color TextOutline(Engine::World& world) { return Core::Theme::Of(world).Colour("textOutline"); }

std::shared_ptr<Texture> StarPicture(Engine::World& world, int size, bool earned) {
    return PictureCache::Of(world).Get(PicturePath(earned ? "Star" : "StarOff"), size, size,
                                       [&] { return StarSvg(Core::Theme::Of(world), size, earned); });
}

std::shared_ptr<Texture> TickPicture(Engine::World& world, int size) {
    return PictureCache::Of(world).Get(PicturePath("Tick"), size, size,
                                       [&] { return BadgeSvg(Core::Theme::Of(world), size, true); });
}

std::shared_ptr<Texture> CrossPicture(Engine::World& world, int size) {
    return PictureCache::Of(world).Get(PicturePath("Cross"), size, size,
                                       [&] { return BadgeSvg(Core::Theme::Of(world), size, false); });
}

PopupFrame BuildPopupFrame(GameObject& root, std::string title, Vec2 size, Vec2 position, bool withCloseButton) {
    PopupFrame out;
    out.root = &root;
    auto* rect = root.GetComponent<Engine::RectTransform>();
    if (!rect) rect = root.AddComponent<Engine::RectTransform>();
    rect->size = {1080.0f, 1920.0f};
    rect->Stretch();  // the whole canvas, whatever the window's shape
    // First on the root, so the popup animator fades the whole popup through it.
    root.AddComponent<Core::CanvasGroupTint>();
    Engine::Animator::MakePopupAnimator(&root);
    // A clear picture over the canvas: taps beside the frame go nowhere.
    Image* blocker = Engine::UIFactory::CreateImage(&root, "Blocker", {1080.0f, 1920.0f}, {}, nullptr, Color::Clear());
    blocker->GetRect().Stretch();

    const float m = float(kShadowMargin);
    const int w = int(std::lround(size.x + 2 * m)), h = int(std::lround(size.y + 2 * m));
    GameObject* frame = Engine::UIFactory::CreateElement(&root, "Frame", size, position);
    out.frame = frame;
    Picture(frame, "Background", {float(w), float(h)}, {0.0f, 0.0f},
            Art(frame).Get(PicturePath("Frame"), w, h, [&] { return FrameSvg(ThemeOf(frame), w, h); }));

    const int rw = int(std::lround(std::min(size.x * 0.9f, 800.0f))), rh = 170;
    Picture(frame, "Ribbon", {float(rw), float(rh)}, {0.0f, size.y * 0.5f - 8.0f},
            Art(frame).Get(PicturePath("Ribbon"), rw, rh, [&] { return RibbonSvg(ThemeOf(frame), rw, rh); }));
    out.title = TitleLabel(frame, "Title", std::move(title), {rw * 0.7f, rh * 0.58f}, {0.0f, size.y * 0.5f - 8.0f + rh * 0.13f}, TypeScale::kRibbon.size);

    if (withCloseButton) {
        const float d = 112.0f;
        const int di = int(d);
        Image* close = Engine::UIFactory::CreateImage(frame, "CloseButton", {d, d}, {size.x * 0.5f - 26.0f, size.y * 0.5f - 26.0f},
                                                      CrossPicture(frame->GetWorld(), di));
        out.closeButton = Widgets::Pressable(close, Widgets::PressSound::On);
    }
    return out;
}

Core::AnimatedButton* PrimaryButton(GameObject* parent, std::string name, std::string label, Vec2 size, Vec2 position) {
    return MakeButton(parent, std::move(name), std::move(label), size, position, kGreen);
}

Core::AnimatedButton* SecondaryButton(GameObject* parent, std::string name, std::string label, Vec2 size,
                                      Vec2 position) {
    return MakeButton(parent, std::move(name), std::move(label), size, position, kBlue);
}

Core::AnimatedButton* CoinButton(GameObject* parent, std::string name, std::string amount, Vec2 size, Vec2 position) {
    const float coin = size.y * 0.62f;
    auto* button = MakeButton(parent, std::move(name), std::move(amount), size, position, kGold, coin * 0.45f);
    const float depth = std::max(6.0f, size.y * 0.07f);
    CoinIcon(button->gameObject, "Coin", coin, {-size.x * 0.5f + coin * 0.5f + 22.0f, depth * 0.5f});
    return button;
}

Text* ButtonLabel(const Core::AnimatedButton& button) {
    Engine::Transform* label = button.gameObject->transform.Find("Label");
    return label ? label->gameObject->GetComponent<Text>() : nullptr;
}

Text* TitleLabel(GameObject* parent, std::string name, std::string text, Vec2 size, Vec2 position, float fontSize) {
    Text* label = Widgets::Label(parent, std::move(name), std::move(text), fontSize, size, position, Color::White(),
                                 Outlined(parent->GetWorld(), ThemeOf(parent).Colour("textOutline"), 6.0f));
    label->font = TypeScale::DisplayFont();
    return label;
}

Text* NumberLabel(GameObject* parent, std::string name, std::string text, Vec2 size, Vec2 position, float fontSize) {
    Text* label = Widgets::Label(parent, std::move(name), std::move(text), fontSize, size, position, Color::White(),
                                 Outlined(parent->GetWorld(), ThemeOf(parent).Colour("textOutline"), 5.0f));
    label->font = TypeScale::DisplayFont();
    return label;
}

Text* BodyLabel(GameObject* parent, std::string name, std::string text, Vec2 size, Vec2 position, float fontSize) {
    Text* label = Engine::UIFactory::CreateText(parent, std::move(name), std::move(text), fontSize, size, position);
    label->shrinkToFit = true;
    label->lineSpacing = 1.1f;
    Widgets::SetLetters(label, Outlined(parent->GetWorld(), ThemeOf(parent).Colour("textOutline"), 4.0f));
    return label;
}

CoinCounter CoinCounterChip(GameObject* parent, std::string name, std::string amount, Vec2 position, float width) {
    CoinCounter out;
    const float h = 84.0f;
    const int w = int(std::lround(width)), hi = int(h);
    Image* chip = Picture(parent, std::move(name), {width, h}, position,
                          Art(parent).Get(PicturePath("Chip"), w, hi, [&] { return ChipSvg(ThemeOf(parent), w, hi); }));
    out.root = chip->gameObject;
    const float coin = h * 1.25f;
    CoinIcon(chip->gameObject, "Coin", coin, {-width * 0.5f + coin * 0.35f, 0.0f});
    out.amount = Widgets::Label(chip->gameObject, "Amount", std::move(amount), TypeScale::kNumber.size,
                                {width - coin - 10.0f, h - 8.0f}, {coin * 0.45f, 0.0f}, Color::White(),
                                Outlined(parent->GetWorld(), ThemeOf(parent).Colour("textOutline"), 4.0f));
    out.amount->font = TypeScale::DisplayFont();
    return out;
}

Image* StarIcon(GameObject* parent, std::string name, float size, Vec2 position, bool earned) {
    return Picture(parent, std::move(name), {size, size}, position,
                   StarPicture(parent->GetWorld(), int(std::lround(size)), earned));
}

Image* CoinIcon(GameObject* parent, std::string name, float size, Vec2 position) {
    const int s = int(std::lround(size));
    return Picture(parent, std::move(name), {size, size}, position,
                   Art(parent).Get(PicturePath("Coin"), s, s, [&] { return CoinSvg(ThemeOf(parent), s); }));
}

Image* TickIcon(GameObject* parent, std::string name, float size, Vec2 position) {
    return Picture(parent, std::move(name), {size, size}, position, TickPicture(parent->GetWorld(), int(std::lround(size))));
}

Image* CrossIcon(GameObject* parent, std::string name, float size, Vec2 position) {
    return Picture(parent, std::move(name), {size, size}, position, CrossPicture(parent->GetWorld(), int(std::lround(size))));
}

} // namespace Tavrel::Content::UiKit
