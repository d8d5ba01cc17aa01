#pragma once

#include <memory>
#include <string>

#include "engine/Fwd.h"
#include "engine/Math.h"

namespace Tavrel::Engine {

// Shorthands for building UI in code: each makes an object under `parent` with a
// rectangle of `size` whose pivot (its centre) sits at `position` from the parent's pivot.
namespace UIFactory {

Canvas* CreateCanvas(World& world, std::string name = "Canvas", int sortingOrder = 0);
GameObject* CreateElement(GameObject* parent, std::string name, Vec2 size, Vec2 position = {});
Image* CreateImage(GameObject* parent, std::string name, Vec2 size, Vec2 position = {},
                   std::shared_ptr<Texture> texture = nullptr, Color color = Color::White());
Text* CreateText(GameObject* parent, std::string name, std::string text, float fontSize, Vec2 size, Vec2 position = {},
                 Color color = Color::White());
// A picture that can be tapped, with an optional centred label filling it.
Button* CreateButton(GameObject* parent, std::string name, Vec2 size, Vec2 position = {},
                     std::shared_ptr<Texture> texture = nullptr, std::string label = {}, float fontSize = 48.0f);

} // namespace UIFactory

} // namespace Tavrel::Engine
