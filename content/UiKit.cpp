/*
 * Builds the styled pieces of the UI (popup frames, buttons, labels, icons) from the factory's
 * objects and the plainer pieces of Widgets. Colours come from the Theme and pictures from the
 * PictureCache of the world the objects belong to, so nothing is kept here between calls. The
 * three kinds of push button go through MakeButton with a ButtonScheme, and the icons ask for a
 * square picture of their rounded size. Positions count from the parent's centre with y upwards.
 */
#include "content/UiKit.h"

#include "content/TypeScale.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>

#include "core/AnimatedButton.h"
#include "core/CanvasGroupTint.h"
#include "core/Theme.h"
#include "content/PictureCache.h"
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

// A button's colours are the palette's "<key>ButtonTop", "<key>ButtonBottom" and
// "<key>ButtonEdge" (the edge also outlines its label); its picture is "UI/<Name>Button", or
// else the kit's button drawing in those colours.
struct ButtonScheme {
    const char* key;
    const char* name;
    std::string Colour(const char* part) const { return std::string(key) + "Button" + part; }
};
constexpr ButtonScheme kGreen{"green", "Green"};
constexpr ButtonScheme kBlue{"blue", "Blue"};
constexpr ButtonScheme kGold{"gold", "Gold"};

PictureCache& Art(GameObject* object) { return PictureCache::Of(object->GetWorld()); }
Core::Theme& ThemeOf(GameObject* object) { return Core::Theme::Of(object->GetWorld()); }

// The kit's pictures are files, "UI/<kind>" (assets/UI/<kind>.svg).
std::string PicturePath(const std::string& kind) { return "UI/" + kind; }

// A family's colours by role ("top" is the palette's "<prefix>Top").
ColourRoles Roles(const std::string& prefix) {
    // The values are names of palette colours, not colours, so Roles("greenButton") gives
    // "greenButtonTop" for "top".
    return {{"top", prefix + "Top"}, {"bottom", prefix + "Bottom"}, {"edge", prefix + "Edge"}};
}

// The UI's white letters: outlined, with the theme's "uiTextShadow" under them.
Widgets::LetterStyle Outlined(Engine::World& world, Color outline, float width) {
    // The shadow follows the outline instead of LetterStyle's fixed 4 units: an outline of 6 drops
    // it by 5.4.
    return {outline, width, Core::Theme::Of(world).Colour("uiTextShadow"), {0.0f, -width * 0.9f}};
}

// Makes the face, turns it into a button, then hangs the label under it, so the label belongs to
// the object the button animator drives. A labelOffsetX other than 0 moves the label aside to make
// room for an icon.
Core::AnimatedButton* MakeButton(GameObject* parent, std::string name, std::string label, Vec2 size, Vec2 position,
                                 const ButtonScheme& scheme, float labelOffsetX = 0.0f) {
    // The cache takes whole sizes while the rectangle keeps the exact one.
    const int w = int(std::lround(size.x)), h = int(std::lround(size.y));
    Core::Theme& theme = ThemeOf(parent);
    auto picture = Art(parent).Get(PicturePath(std::string(scheme.name) + "Button"), w, h,
                                   {PicturePath("Button"), Roles(std::string(scheme.key) + "Button")});
    // The factory is called directly because Widgets::Picture turns raycastTarget off, and the
    // face has to take touches.
    Image* image = Engine::UIFactory::CreateImage(parent, std::move(name), size, position, picture);
    Core::AnimatedButton* button = Widgets::Pressable(image, Widgets::PressSound::On);
    // A strip at the bottom is kept free of the label, which is shorter by depth and sits half of
    // it higher. At a height of 140 depth is 9.8, so the label is 130.2 high, centred at 4.9, and
    // its top still meets the button's top.
    const float depth = std::max(6.0f, size.y * 0.07f);
    // A height of 140 caps the font at 58.8 even if the theme's size is larger. The cast is needed
    // because std::min wants both arguments of one type. Taking the offset off the width twice
    // keeps the right edge 20 units inside the button: a width of 420 with an offset of 39 leaves
    // 302, from -112 to 190.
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

// The fallback file is the same star either way; only the colour roles differ.
std::shared_ptr<Texture> StarPicture(Engine::World& world, int size, bool earned) {
    return PictureCache::Of(world).Get(PicturePath(earned ? "Star" : "StarOff"), size, size,
                                       {PicturePath("Star"), Roles(earned ? "star" : "starOff")});
}

std::shared_ptr<Texture> TickPicture(Engine::World& world, int size) {
    return PictureCache::Of(world).GetFile(PicturePath("Tick"), size, size);
}

std::shared_ptr<Texture> CrossPicture(Engine::World& world, int size) {
    return PictureCache::Of(world).GetFile(PicturePath("Cross"), size, size);
}

// Prepares the root, then adds the blocker, then the frame and its parts. Call it once per root,
// since each call adds another tint, animator and set of children.
PopupFrame BuildPopupFrame(GameObject& root, std::string title, Vec2 size, Vec2 position, bool withCloseButton) {
    PopupFrame out;
    out.root = &root;
    auto* rect = root.GetComponent<Engine::RectTransform>();
    // A root that already has a rectangle keeps it, and its size is overwritten below.
    if (!rect) rect = root.AddComponent<Engine::RectTransform>();
    rect->size = {1080.0f, 1920.0f};
    rect->Stretch();  // the whole canvas, whatever the window's shape
    // First on the root, so the popup animator fades the whole popup through it.
    root.AddComponent<Core::CanvasGroupTint>();
    Engine::Animator::MakePopupAnimator(&root);
    // A clear picture over the canvas: taps beside the frame go nowhere.
    Image* blocker = Engine::UIFactory::CreateImage(&root, "Blocker", {1080.0f, 1920.0f}, {}, nullptr, Color::Clear());
    // Made by the factory and not by Picture, so that it still catches touches; stretched so that
    // it covers the root on a window of another shape too.
    blocker->GetRect().Stretch();

    GameObject* frame = Engine::UIFactory::CreateElement(&root, "Frame", size, position);
    out.frame = frame;
    // This look has a margin of 50, so a frame of 980 x 1380 gets a background image of 1080 x
    // 1480, while the frame object that content is laid out on stays 980 x 1380.
    out.background = Widgets::Panel(frame, "Background", Widgets::Panels::PopupFrame(), size, {0.0f, 0.0f});

    // A frame 860 wide gets a ribbon of 774; one 980 wide would get 882 and is held to 800.
    const int rw = int(std::lround(std::min(size.x * 0.9f, 800.0f))), rh = 170;
    Picture(frame, "Ribbon", {float(rw), float(rh)}, {0.0f, size.y * 0.5f - 8.0f},
            Art(frame).GetFile(PicturePath("Ribbon"), rw, rh));
    // The title sits 22.1 units above the ribbon's centre and takes 70% of its width, so a long
    // one shrinks before it reaches the ribbon's ends.
    out.title = TitleLabel(frame, "Title", std::move(title), {rw * 0.7f, rh * 0.58f}, {0.0f, size.y * 0.5f - 8.0f + rh * 0.13f}, TypeScale::kRibbon.size);

    // Without it closeButton stays null, so a caller that passes false must not wire a click to
    // it.
    if (withCloseButton) {
        // Centred 26 units in from the corner, a button 112 across reaches 30 units past the top
        // and right edges.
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

// Moves the label right by 45% of the coin's size and sets the coin 22 units in from the left
// edge. At 420 x 140 the coin is 86.8 across, centred at x = -144.6, and the label moves by 39.06.
Core::AnimatedButton* CoinButton(GameObject* parent, std::string name, std::string amount, Vec2 size, Vec2 position) {
    const float coin = size.y * 0.62f;
    auto* button = MakeButton(parent, std::move(name), std::move(amount), size, position, kGold, coin * 0.45f);
    // Must stay the same formula as in MakeButton, or the coin and the label sit at different
    // heights.
    const float depth = std::max(6.0f, size.y * 0.07f);
    CoinIcon(button->gameObject, "Coin", coin, {-size.x * 0.5f + coin * 0.5f + 22.0f, depth * 0.5f});
    return button;
}

// Finds the label by its child name, so "Label" here must match MakeButton. A button without such
// a child gives null.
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

// Goes past Widgets::Label, which turns wrapping off, so sentences keep the factory's setting. It
// also leaves the font alone, where titles and numbers take the display face.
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
                          Art(parent).GetFile(PicturePath("Chip"), w, hi));
    out.root = chip->gameObject;
    // Larger than the chip on purpose of the layout: 105 across on a height of 84, so it stands
    // out 10.5 units above and below. On a chip 300 wide it also ends 15.75 units past the left
    // edge.
    const float coin = h * 1.25f;
    CoinIcon(chip->gameObject, "Coin", coin, {-width * 0.5f + coin * 0.35f, 0.0f});
    // Takes the room the coin leaves: on a chip 300 wide, 185 units from -45.25 to 139.75, clear
    // of the coin's right side at -60.75.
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

// Being a Picture it lets touches through, so a tap on a CoinButton's coin still reaches the
// button.
Image* CoinIcon(GameObject* parent, std::string name, float size, Vec2 position) {
    const int s = int(std::lround(size));
    return Picture(parent, std::move(name), {size, size}, position,
                   Art(parent).GetFile(PicturePath("Coin"), s, s));
}

Image* TickIcon(GameObject* parent, std::string name, float size, Vec2 position) {
    return Picture(parent, std::move(name), {size, size}, position, TickPicture(parent->GetWorld(), int(std::lround(size))));
}

Image* CrossIcon(GameObject* parent, std::string name, float size, Vec2 position) {
    return Picture(parent, std::move(name), {size, size}, position, CrossPicture(parent->GetWorld(), int(std::lround(size))));
}

} // namespace Tavrel::Content::UiKit
