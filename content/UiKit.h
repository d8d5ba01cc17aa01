#pragma once

#include <memory>
#include <string>

#include "core/Fwd.h"
#include "engine/Fwd.h"
#include "engine/Math.h"

// The look of the game's UI: candy-coloured frames, glossy buttons, labels and icons, built
// on a canvas in canvas units (the 1080 x 1920 reference screen). Pictures are the files
// assets/UI/<name>.svg (Frame, Ribbon, Button, Star, Coin, Tick, Cross, Chip), drawn once per
// world and size with their placeholders filled for that size and the theme's palette
// (assets/theme.json), so they stay crisp on any window. The buttons share UI/Button.svg in
// their scheme's colours unless "UI/GreenButton", "UI/BlueButton" or "UI/GoldButton" ships;
// an unearned star is UI/Star.svg in the "starOff" colours unless "UI/StarOff" ships. Every
// button is an AnimatedButton that plays "Button" when it fires.
namespace Tavrel::Content::UiKit {

// The outline of the UI's white labels: the palette's "textOutline".
Engine::Color TextOutline(Engine::World& world);

// A popup's frame, made on the popup's root object.
struct PopupFrame {
    Engine::GameObject* root = nullptr;   // covers the canvas, catches stray touches
    Engine::GameObject* frame = nullptr;  // the framed panel: put the content under it
    Engine::Image* background = nullptr;  // the frame's picture, as large as the panel
    Engine::Text* title = nullptr;        // on the ribbon
    Core::AnimatedButton* closeButton = nullptr;  // top right; its onClick is the caller's
};

// Turns `root` into a popup root: a rectangle over the whole canvas that blocks touches to
// what is below, fades as one (the popup animator's open and close) and holds a rounded
// candy frame of `size` with a soft shadow, a ribbon title bar and a close button.
PopupFrame BuildPopupFrame(Engine::GameObject& root, std::string title, Engine::Vec2 size,
                           Engine::Vec2 position = {0, 0}, bool withCloseButton = true);

// Push buttons: rounded, glossy, with a white outlined label.
Core::AnimatedButton* PrimaryButton(Engine::GameObject* parent, std::string name, std::string label,
                                    Engine::Vec2 size, Engine::Vec2 position = {});
Core::AnimatedButton* SecondaryButton(Engine::GameObject* parent, std::string name, std::string label,
                                      Engine::Vec2 size, Engine::Vec2 position = {});
// A gold button with a coin and an amount ("250").
Core::AnimatedButton* CoinButton(Engine::GameObject* parent, std::string name, std::string amount,
                                 Engine::Vec2 size, Engine::Vec2 position = {});
// The label of a button made above.
Engine::Text* ButtonLabel(const Core::AnimatedButton& button);

Engine::Text* TitleLabel(Engine::GameObject* parent, std::string name, std::string text, Engine::Vec2 size,
                         Engine::Vec2 position = {}, float fontSize = 72.0f);
// A number (an amount, a score, a price) in the display face; it never wraps.
Engine::Text* NumberLabel(Engine::GameObject* parent, std::string name, std::string text, Engine::Vec2 size,
                          Engine::Vec2 position = {}, float fontSize = 60.0f);
Engine::Text* BodyLabel(Engine::GameObject* parent, std::string name, std::string text, Engine::Vec2 size,
                        Engine::Vec2 position = {}, float fontSize = 50.0f);

// A dark pill with a coin and an amount.
struct CoinCounter {
    Engine::GameObject* root = nullptr;
    Engine::Text* amount = nullptr;
};
CoinCounter CoinCounterChip(Engine::GameObject* parent, std::string name, std::string amount,
                            Engine::Vec2 position = {}, float width = 300.0f);

Engine::Image* StarIcon(Engine::GameObject* parent, std::string name, float size, Engine::Vec2 position = {},
                        bool earned = true);
Engine::Image* CoinIcon(Engine::GameObject* parent, std::string name, float size, Engine::Vec2 position = {});
Engine::Image* TickIcon(Engine::GameObject* parent, std::string name, float size, Engine::Vec2 position = {});
Engine::Image* CrossIcon(Engine::GameObject* parent, std::string name, float size, Engine::Vec2 position = {});

// The pictures themselves, for code that swaps them (a star not earned).
std::shared_ptr<Engine::Texture> StarPicture(Engine::World& world, int size, bool earned);
std::shared_ptr<Engine::Texture> TickPicture(Engine::World& world, int size);
std::shared_ptr<Engine::Texture> CrossPicture(Engine::World& world, int size);

} // namespace Tavrel::Content::UiKit
