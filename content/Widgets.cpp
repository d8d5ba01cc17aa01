#include "content/Widgets.h"

#include <utility>

#include "core/AnimatedButton.h"
#include "core/SoundManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

namespace Tavrel::Content::Widgets {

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

void SetLetters(Engine::Text* label, const LetterStyle& style) {
    label->outlineColor = style.outline;
    label->outlineWidth = style.outlineWidth;
    label->shadowColor = style.shadow;
    label->shadowOffset = style.shadowOffset;
}

Engine::Text* Label(Engine::GameObject* parent, std::string name, std::string text, float fontSize, Engine::Vec2 size,
                    Engine::Vec2 position, Engine::Color colour, const LetterStyle& style) {
    Engine::Text* label =
        Engine::UIFactory::CreateText(parent, std::move(name), std::move(text), fontSize, size, position, colour);
    label->wrap = false;
    label->shrinkToFit = true;
    SetLetters(label, style);
    return label;
}

Core::AnimatedButton* Pressable(Engine::Image* face, PressSound sound) {
    auto* button = face->gameObject->AddComponent<Core::AnimatedButton>();
    button->targetGraphic = face;
    Engine::Animator::MakeButtonAnimator(face->gameObject);
    if (sound == PressSound::On) button->onClick.AddListener(PlayButtonSound);
    return button;
}

} // namespace Tavrel::Content::Widgets
