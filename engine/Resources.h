#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Fwd.h"

namespace Tavrel::Engine {

// Templates are registered by path ("Popups/WinPopup"): the caller creates the root object,
// the template's builder (a TemplateBuilder) fills it with components and children.

// Resources by path, without extension: "Levels/7" is found as "<root>/Levels/7.json",
// "Game/BlueCandy" as a picture, "Sounds/Error" as a clip. Roots are searched in order.
class Resources {
public:
    Resources();
    ~Resources();

    void AddRoot(std::filesystem::path root);
    void ClearRoots();
    const std::vector<std::filesystem::path>& Roots() const { return roots; }

    // Text resources: ".json" or ".txt" files. Paths with ".." or an absolute start are refused.
    std::optional<std::string> LoadText(std::string_view path) const;
    bool TextExists(std::string_view path) const;
    // The file a resource path resolves to, if any, trying the given extensions in order.
    std::optional<std::filesystem::path> Find(std::string_view path,
                                              std::initializer_list<std::string_view> extensions) const;

    // The names (no folder, no extension) of the text resources directly in `folder`
    // ("Levels" gives "1", "2", ...), from every root and from memory, sorted, each once.
    std::vector<std::string> ListTexts(std::string_view folder) const;

    // In-memory text resources take precedence over files (tests, generated content).
    void SetText(std::string path, std::string text);
    void RemoveText(std::string_view path);

    // Object templates.
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    const TemplateBuilder* FindTemplate(std::string_view path) const;

    // Textures and clips are cached by path; a missing file yields a placeholder texture or
    // nullptr for a clip, never an exception.
    std::shared_ptr<Texture> LoadTexture(std::string_view path);
    void SetTexture(std::string path, std::shared_ptr<Texture> texture);
    std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    void SetClip(std::string path, std::shared_ptr<AudioClip> clip);

private:
    static bool IsSafePath(std::string_view path);

    std::vector<std::filesystem::path> roots;
    std::unordered_map<std::string, std::string> texts;
    std::unordered_map<std::string, TemplateBuilder> templates;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
};

} // namespace Tavrel::Engine
