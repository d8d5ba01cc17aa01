/*
 * Builds UI objects in layers: a picture or a text starts as a CreateElement object with its
 * rectangle, then gets its graphic, and a button starts as a picture. The rectangle goes on first,
 * so a graphic finds it when attached instead of adding its own.
 */
#include "engine/UIFactory.h"

#include "engine/Canvas.h"
#include "engine/Texture.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"

namespace Tavrel::Engine::UIFactory {

Canvas* CreateCanvas(World& world, std::string name, int sortingOrder) {
    GameObject* object = world.CreateObject(std::move(name));
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// `parent` must not be null, since the new object is made in the world it belongs to.
GameObject* CreateElement(GameObject* parent, std::string name, Vec2 size, Vec2 position) {
    GameObject* object = parent->GetWorld().CreateObject(std::move(name), parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->size = size;
    object->transform.localPosition = position;
    return object;
}

Image* CreateImage(GameObject* parent, std::string name, Vec2 size, Vec2 position, std::shared_ptr<Texture> texture,
                   Color color) {
    GameObject* object = CreateElement(parent, std::move(name), size, position);
    return object->AddComponent<Image>(std::move(texture), color);
}

Text* CreateText(GameObject* parent, std::string name, std::string text, float fontSize, Vec2 size, Vec2 position,
                 Color color) {
    GameObject* object = CreateElement(parent, std::move(name), size, position);
    return object->AddComponent<Text>(std::move(text), fontSize, color);
}

Button* CreateButton(GameObject* parent, std::string name, Vec2 size, Vec2 position, std::shared_ptr<Texture> texture,
                     std::string label, float fontSize) {
    Image* image = CreateImage(parent, name, size, position, std::move(texture));
    // A picture with a border is drawn sliced, so a large button does not stretch its edges.
    if (image->texture && !image->texture->border.IsZero()) image->type = Image::Type::Sliced;
    auto* button = image->gameObject->AddComponent<Button>();
    button->targetGraphic = image;
    // The label is a child of the same size as the button is now, its pivot on the button's pivot.
    if (!label.empty()) CreateText(image->gameObject, "Label", std::move(label), fontSize, size);
    return button;
}

} // namespace Tavrel::Engine::UIFactory
