#pragma once

#include <memory>
#include <string>

#include "content/PictureCache.h"
#include "core/Fwd.h"
#include "engine/Fwd.h"
#include "engine/Math.h"
#include "engine/UIClick.h"

// The small pieces the layouts, popups and templates build their UI from, over the engine's
// UI factory; the kit's styled widgets (UiKit.h) are made of them too. Buttons are wired
// with OnClick (engine/UIClick.h) and nothing else.
namespace Tavrel::Content::Widgets {

using Engine::OnClick;

// The UI's press sound, "Button".
void PlayButtonSound();

// A picture that lets touches through to what is under it, stretched over its rectangle;
// a fitted one keeps its proportions inside it.
Engine::Image* Picture(Engine::GameObject* parent, std::string name, Engine::Vec2 size, Engine::Vec2 position,
                       std::shared_ptr<Engine::Texture> texture = nullptr,
                       Engine::Color colour = Engine::Color::White());
Engine::Image* FittedPicture(Engine::GameObject* parent, std::string name, Engine::Vec2 size, Engine::Vec2 position,
                             std::shared_ptr<Engine::Texture> texture);

// How a panel is drawn: the plate a group of content sits on (a popup's frame, the plate
// behind a popup's score, a platform screen's sheet). Its picture is either
//   - a picture file drawn for the panel's size, `margin` larger on every side for what it
//     draws past the panel's edges (a shadow), its colours given by role as {{top}},
//     {{bottom}}, {{edge}} (assets/UI/Frame.svg), or
//   - sliced: a shape of its folder's shapes file (ShapeFile.h), whose colours the file names,
//     drawn once and shown sliced at any size ("Services/AdVideo").
// Either way a picture file of its path in a reskin replaces it.
struct PanelLook {
    std::string picture;  // "UI/Frame", "Services/AdVideo"
    bool sliced = false;
    float margin = 0.0f;  // canvas units past each edge
    ColourRoles colours;  // a drawn picture's colours by role
    std::string tint;     // a palette colour the picture is tinted with; none: as drawn
};

// The game's panels.
namespace Panels {
// A popup's frame (UI/Frame.svg): a candy rim in "frameTop", "frameBottom" and "frameEdge"
// round a well in "frameWellTop" and "frameWellBottom", with 50 units round it for its shadow.
PanelLook PopupFrame();
// The plate behind a popup's goals and score (UI/Popups/Plate.svg): "popupPlate" with a
// "popupPlateRim", tinted "popupPlateTint".
PanelLook PopupPlate();
// A panel of the platform's screens: the shape `shape` of assets/Services/Shapes.json.
PanelLook ServicePanel(const std::string& shape);
} // namespace Panels

// A panel of `size` at `position`, drawn as `look` says; like a picture, it lets touches
// through.
Engine::Image* Panel(Engine::GameObject* parent, std::string name, const PanelLook& look, Engine::Vec2 size,
                     Engine::Vec2 position);

// How a label's letters are drawn: outlined, with a drop shadow (by default neither, as a
// label is made).
struct LetterStyle {
    Engine::Color outline = Engine::Color::Clear();
    float outlineWidth = 0.0f;
    Engine::Color shadow = Engine::Color::Clear();
    Engine::Vec2 shadowOffset{0.0f, -4.0f};
};

// Draws a label's letters in the style.
void SetLetters(Engine::Text* label, const LetterStyle& style);

// A label on one line in `colour` that shrinks to fit its rectangle.
Engine::Text* Label(Engine::GameObject* parent, std::string name, std::string text, float fontSize, Engine::Vec2 size,
                    Engine::Vec2 position, Engine::Color colour, const LetterStyle& style);

// Whether a button plays the press sound itself on every click (some handlers play their own).
enum class PressSound { On, Off };

// Makes a picture a button: an AnimatedButton drawn by it, pressed and released by the button
// animator.
Core::AnimatedButton* Pressable(Engine::Image* face, PressSound sound);

} // namespace Tavrel::Content::Widgets
