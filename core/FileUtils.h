#pragma once

#include <string>
#include <string_view>

#include "core/JsonReader.h"
#include "engine/Fwd.h"

namespace Tavrel::Core {

// Loading the game's JSON text resources ("Levels/7", "game_configuration").
class FileUtils {
public:
    // Loads the text resource at `path` and has `serializer` fill a new T from it. Throws
    // JsonLoadError when the resource is missing or cannot be read as a T; nothing partial is
    // ever returned.
    template <class T>
    static T LoadJsonFile(JsonReader& serializer, const Engine::Resources& resources, std::string_view path) {
        const std::string text = LoadText(resources, path);
        return serializer.Deserialize<T>(path, text);
    }

    // The same, from the resources of the current world.
    template <class T>
    static T LoadJsonFile(JsonReader& serializer, std::string_view path) {
        return LoadJsonFile<T>(serializer, CurrentResources(), path);
    }

    // Whether a text resource exists at `path` (the level map asks this per level number).
    static bool FileExists(const Engine::Resources& resources, std::string_view path);
    static bool FileExists(std::string_view path);

    // The text of a resource; throws JsonLoadError naming the resource when there is none.
    static std::string LoadText(const Engine::Resources& resources, std::string_view path);

private:
    static const Engine::Resources& CurrentResources();
};

} // namespace Tavrel::Core
