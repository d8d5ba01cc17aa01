/*
 * Makes the plain building blocks of the UI: pictures, panels, labels and buttons. New objects
 * come from the UI factory, and the functions here then set the few fields that give each widget
 * its behaviour. Panel turns a PanelLook into a Picture, Label styles its text through SetLetters,
 * and Pressable adds a button to an image that already exists.
 */
#include "content/Widgets.h"

#include <cmath>
#include <utility>

#include "content/ShapeFile.h"
#include "core/AnimatedButton.h"
#include "core/SoundManager.h"
#include "core/Theme.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"

namespace Tavrel::Content::Widgets {

// Without a SoundManager the press is silent and the click goes on as usual.
void PlayButtonSound() {
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::Sounds::Button);
}

Engine::Image* Picture(Engine::GameObject* parent, std::string name, Engine::Vec2 size, Engine::Vec2 position,
                       std::shared_ptr<Engine::Texture> texture, Engine::Color colour) {
    Engine::Image* image =
        Engine::UIFactory::CreateImage(parent, std::move(name), size, position, std::move(texture), colour);
    image->raycastTarget = false;
    return image;
}

Engine::Image* FittedPicture(Engine::GameObject* parent, std::string name, Engine::Vec2 size, Engine::Vec2 position,
                             std::shared_ptr<Engine::Texture> texture) {
    Engine::Image* image = Picture(parent, std::move(name), size, position, std::move(texture));
    image->preserveAspect = true;
    return image;
}

namespace Panels {

// The margin of 50 makes Panel draw the picture 100 units wider and higher than the size asked
// for.
PanelLook PopupFrame() {
    return {"UI/Frame", false, 50.0f,
            {{"top", "frameTop"}, {"bottom", "frameBottom"}, {"edge", "frameEdge"}, {"wellTop", "frameWellTop"},
             {"wellBottom", "frameWellBottom"}},
            ""};
}

PanelLook PopupPlate() { return {"UI/Popups/Plate", false, 0.0f, {{"top", "popupPlate"}, {"edge", "popupPlateRim"}}, "popupPlateTint"}; }

PanelLook ServicePanel(const std::string& shape) { return {"Services/" + shape, true, 0.0f, {}, ""}; }

} // namespace Panels

Engine::Image* Panel(Engine::GameObject* parent, std::string name, const PanelLook& look, Engine::Vec2 size,
                     Engine::Vec2 position) {
    Engine::World& world = parent->GetWorld();
    const Engine::Color tint = look.tint.empty() ? Engine::Color::White() : Core::Theme::Of(world).Colour(look.tint);
    if (look.sliced) {
        // "Services/AdVideo" splits into the folder "Services" and the shape "AdVideo". With no
        // slash the folder is empty, and npos + 1 wraps to 0, so the whole string is the shape.
        const std::size_t slash = look.picture.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : look.picture.substr(0, slash);
        Engine::Image* image = Picture(parent, std::move(name), size, position,
                                       ShapePicture(world, folder, look.picture.substr(slash + 1)), tint);
        image->type = Engine::Image::Type::Sliced;
        return image;
    }
    // The centre stays put, so the margin falls evenly on all sides: 860 x 900 with a margin of 50
    // becomes 960 x 1000. The returned image has this larger size.
    const Engine::Vec2 drawn{size.x + 2.0f * look.margin, size.y + 2.0f * look.margin};
    // Pictures of one file in other colours are kept apart.
    std::string variant;
    // Gives text such as "top=frameTop;". The tint is left out because it is set on the image, so
    // panels that differ only in tint can share a picture.
    for (const auto& [role, colour] : look.colours) variant += role + "=" + colour + ";";
    auto picture = PictureCache::Of(world).Get(look.picture, int(std::lround(drawn.x)), int(std::lround(drawn.y)),
                                               {"", look.colours}, variant);
    return Picture(parent, std::move(name), drawn, position, std::move(picture), tint);
}

void SetLetters(Engine::Text* label, const LetterStyle& style) {
    label->outlineColor = style.outline;
    label->outlineWidth = style.outlineWidth;
    label->shadowColor = style.shadow;
    label->shadowOffset = style.shadowOffset;
}

// The font size is an upper limit: with wrapping off, text too long for the rectangle is drawn
// smaller.
Engine::Text* Label(Engine::GameObject* parent, std::string name, std::string text, float fontSize, Engine::Vec2 size,
                    Engine::Vec2 position, Engine::Color colour, const LetterStyle& style) {
    Engine::Text* label =
        Engine::UIFactory::CreateText(parent, std::move(name), std::move(text), fontSize, size, position, colour);
    label->wrap = false;
    label->shrinkToFit = true;
    SetLetters(label, style);
    return label;
}

// Call it once per image, as each call adds another button. The face must take touches, so it
// should not come from Picture.
Core::AnimatedButton* Pressable(Engine::Image* face, PressSound sound) {
    auto* button = face->gameObject->AddComponent<Core::AnimatedButton>();
    button->targetGraphic = face;
    Engine::Animator::MakeButtonAnimator(face->gameObject);
    // A click handler that plays the press sound itself needs Off, or the sound plays twice.
    if (sound == PressSound::On) button->onClick.AddListener(PlayButtonSound);
    return button;
}

} // namespace Tavrel::Content::Widgets
