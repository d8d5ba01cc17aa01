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
    // Every file the resource path resolves to, one per root that has it, in root order
    // (the first is the one Find gives): a theme overlays them, the later ones beneath.
    std::vector<std::filesystem::path> FindAll(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) const;

    // The names (no folder, no extension) of the text resources directly in `folder`
    // ("Levels" gives "1", "2", ...), from every root and from memory, sorted, each once.
    std::vector<std::string> ListTexts(std::string_view folder) const;

    // In-memory text resources take precedence over files (tests, generated content).
    void SetText(std::string path, std::string text);
    void RemoveText(std::string_view path);
    // The in-memory text of that path, if one was set.
    const std::string* FindMemoryText(std::string_view path) const;

    // The fonts of labels that name none (the theme sets them): font files or resource paths
    // ("Fonts/Title"); empty: the engine's own.
    void SetDefaultFonts(std::string regular, std::string bold);
    const std::string& DefaultFont(bool bold) const { return bold ? defaultBoldFont : defaultFont; }

    // Object templates.
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    const TemplateBuilder* FindTemplate(std::string_view path) const;

    // Textures and clips are cached by path; a missing file yields a placeholder texture or
    // nullptr for a clip, never an exception. A missing or broken picture is logged and
    // listed in Problems(), naming the file and what is wrong with it.
    std::shared_ptr<Texture> LoadTexture(std::string_view path);
    // A picture file drawn at `width` x `height` (a picture made for one size: a panel, a
    // button), or nullptr when no file of that path ships; a broken one gives a placeholder.
    // Not cached: the caller keeps what it made.
    std::shared_ptr<Texture> LoadTextureSized(std::string_view path, int width, int height);
    void SetTexture(std::string path, std::shared_ptr<Texture> texture);
    // The texture cached (or set) under that key, without loading anything; nullptr if none.
    std::shared_ptr<Texture> CachedTexture(const std::string& key) const;
    std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    void SetClip(std::string path, std::shared_ptr<AudioClip> clip);

    // Data made once from these resources (the theme as read) and shared, read only, by every
    // copy of them, so worlds made from one set of resources do not make it again. Adding a
    // root drops every entry; setting or removing the text of a path drops that path's and
    // its folder's (data made from a listing of "Levels" is kept under "Levels").
    void KeepShared(std::string key, std::shared_ptr<const void> data);
    std::shared_ptr<const void> FindShared(std::string_view key) const;

    // What could not be read so far ("Game/BlueCandy: assets/Game/BlueCandy.svg: ..."), each
    // once, oldest first.
    const std::vector<std::string>& Problems() const { return problems; }
    void ReportProblem(std::string message);

private:
    static bool IsSafePath(std::string_view path);
    void DropSharedOf(std::string_view path);

    std::vector<std::filesystem::path> roots;
    std::unordered_map<std::string, std::string> texts;
    std::unordered_map<std::string, TemplateBuilder> templates;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    std::vector<std::string> problems;
    std::unordered_map<std::string, std::shared_ptr<const void>> shared;
    std::string defaultFont;
    std::string defaultBoldFont;
};

} // namespace Tavrel::Engine
