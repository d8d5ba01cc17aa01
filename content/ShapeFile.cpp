/*
 * Turns JSON descriptions of simple pictures into textures. The constructor merges the shapes
 * files of the resource roots and of memory into one map; ReadShape checks each entry through an
 * EntryReader and keeps the first error as text in the shape. Draw later resolves the palette
 * names against the theme and renders, or reports that text and returns a placeholder.
 * ShapePicture draws one picture on demand and RegisterShapes a whole folder; both let a picture
 * file win and keep what they draw under its path in the world's resources.
 */
#include "content/ShapeFile.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/JsonLoadError.h"
#include "core/JsonParse.h"
#include "core/Theme.h"
#include "engine/FileText.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/TextureArt.h"
#include "engine/World.h"

namespace Tavrel::Content {

using namespace Engine;
using Json = nlohmann::json;

namespace {

// The upper limit for widths, heights, sizes, radii and outlines, which bounds the texture a
// single entry can ask for.
constexpr int kLargest = 4096;

// One row per value of "shape". ReadShape refuses a field that its row does not list, so a new
// field has to be added here as well as read there.
struct Kind {
    const char* name;
    ShapeFile::Shape::Kind kind;
    std::initializer_list<const char*> fields;  // besides "shape"
};
// The gradients take neither outline nor gloss. For a radialGradient "edge" is the outer colour,
// while for the filled shapes it colours the outline.
const Kind kKinds[] = {
    {"roundedRect", ShapeFile::Shape::Kind::RoundedRect,
     {"width", "height", "radius", "colours", "top", "bottom", "edge", "outline", "gloss"}},
    {"circle", ShapeFile::Shape::Kind::Circle, {"size", "colours", "top", "bottom", "edge", "outline", "gloss"}},
    {"star", ShapeFile::Shape::Kind::Star,
     {"size", "points", "inner", "colours", "top", "bottom", "edge", "outline", "gloss"}},
    {"linearGradient", ShapeFile::Shape::Kind::LinearGradient, {"width", "height", "colours", "top", "bottom"}},
    {"radialGradient", ShapeFile::Shape::Kind::RadialGradient, {"size", "centre", "edge"}},
};

// Reads one entry; the first thing wrong with it, if any, is left in `problem`.
class EntryReader {
public:
    explicit EntryReader(const Json& entry) : entry(entry) {}
    std::string problem;

    // Keeps only the first message, so later checks may run on without hiding the original cause.
    // It returns false so that a reader can return it directly and a chain of && stops there.
    bool Fail(std::string what) {
        if (problem.empty()) problem = std::move(what);
        return false;
    }
    // A number from `least` to `most`; `fallback` when it may be left out.
    bool Number(const char* field, double least, double most, float& out, std::optional<float> fallback = std::nullopt) {
        const auto it = entry.find(field);
        if (it == entry.end()) {
            // A field left out counts as success when there is a fallback, and `out` then receives
            // it; without one the field is required.
            if (fallback) out = *fallback;
            return fallback ? true : Fail(std::string("needs a \"") + field + "\"");
        }
        // The range is checked on the double, before narrowing to float. A gloss of 2 gives:
        // "gloss" is a number from 0 to 1, not 2.
        if (!it->is_number() || it->get<double>() < least || it->get<double>() > most)
            return Fail(std::string("\"") + field + "\" is a number from " + Text(least) + " to " + Text(most) + ", not " + it->dump());
        out = it->get<float>();
        return true;
    }
    // A whole number of pixels.
    bool Pixels(const char* field, int& out) {
        const auto it = entry.find(field);
        if (it == entry.end()) return Fail(std::string("needs a \"") + field + "\" in pixels");
        // A number written as 64.0 is refused, because the JSON library holds it as floating
        // point. The value is compared as long long so that a large one cannot wrap into range
        // when narrowed to int.
        if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > kLargest)
            return Fail(std::string("\"") + field + "\" is a whole number of pixels from 1 to " + std::to_string(kLargest) +
                        ", not " + it->dump());
        out = int(it->get<long long>());
        return true;
    }
    // A palette name, or {"colour": name, "lighten": 0..1, "darken": 0..1, "alpha": 0..1}.
    bool Colour(const char* field, std::optional<ShapeFile::Colour>& out) {
        const auto it = entry.find(field);
        // A missing colour is no error here and leaves `out` as it was, which lets a value set
        // from "colours" stand. ReadShape checks afterwards for the colours a gradient must have.
        if (it == entry.end()) return true;
        ShapeFile::Colour colour;
        if (it->is_string() && !it->get<std::string>().empty()) {
            colour.name = it->get<std::string>();
            out = colour;
            return true;
        }
        const std::string form = std::string("\"") + field +
                                 "\" is a palette name or {\"colour\": name, \"lighten\", \"darken\", \"alpha\": 0 to 1}";
        if (!it->is_object()) return Fail(form + ", not " + it->dump());
        // One unknown key, wrong type or number outside 0 to 1 refuses the whole colour; `out` is
        // assigned only after every key has passed.
        for (const auto& [key, value] : it->items()) {
            // Stays null for "colour" and for unknown keys; "colour" is handled by the first
            // branch, and an unknown key falls through to the failure.
            float* number = key == "lighten" ? &colour.lighten : key == "darken" ? &colour.darken : key == "alpha" ? &colour.alpha : nullptr;
            if (key == "colour" && value.is_string() && !value.get<std::string>().empty()) {
                colour.name = value.get<std::string>();
            } else if (number && value.is_number() && value.get<double>() >= 0.0 && value.get<double>() <= 1.0) {
                *number = value.get<float>();
            } else {
                return Fail(form + ", not " + it->dump());
            }
        }
        if (colour.name.empty()) return Fail(form + ": it names no \"colour\"");
        out = colour;
        return true;
    }

private:
    static std::string Text(double v) {
        // Prints whole limits without a decimal part: 4096.0 becomes "4096", while 0.5 goes
        // through the JSON writer.
        if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
        return Json(v).dump();
    }
    // A reference, so the JSON entry must outlive the reader.
    const Json& entry;
};

// Checks in a fixed order: an object, a known kind, known field names, then the values. A wrong
// entry comes back with `problem` set and its other members possibly half filled, so `problem`
// must be looked at first.
ShapeFile::Shape ReadShape(const Json& entry) {
    ShapeFile::Shape shape;
    if (!entry.is_object()) {
        shape.problem = "expected an object with a \"shape\", found " + entry.dump();
        return shape;
    }
    const auto kindField = entry.find("shape");
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds) {
        if (kindField != entry.end() && kindField->is_string() && kindField->get<std::string>() == k.name) kind = &k;
    }
    if (!kind) {
        shape.problem = "\"shape\" is roundedRect, circle, star, linearGradient or radialGradient, not " +
                        (kindField == entry.end() ? std::string("missing") : kindField->dump());
        return shape;
    }
    shape.kind = kind->kind;
    for (const auto& [key, value] : entry.items()) {
        bool known = key == "shape";
        // Names are checked before values so that a misspelt optional field is reported instead of
        // silently taking its default. A circle with a "radius" fails here, and the message lists
        // the fields a circle does have.
        for (const char* field : kind->fields) known = known || key == field;
        if (!known) {
            std::string fields;
            for (const char* field : kind->fields) fields += std::string(fields.empty() ? "" : ", ") + field;
            shape.problem = "a " + std::string(kind->name) + " has no \"" + key + "\" (it has " + fields + ")";
            return shape;
        }
    }
    EntryReader read(entry);
    using K = ShapeFile::Shape::Kind;
    switch (shape.kind) {
        case K::RoundedRect:
            // The && chain stops at the first failure; its result is not needed because the reader
            // remembers the problem.
            read.Pixels("width", shape.width) && read.Pixels("height", shape.height) &&
                read.Number("radius", 0, kLargest, shape.radius, 0.0f);
            break;
        case K::Circle: read.Pixels("size", shape.width); break;
        case K::Star: {
            // Number delivers a float, so a fraction such as 5.5 passes the range check and is
            // refused below. If Number itself fails, points stays 5 and converts cleanly.
            float points = 5.0f;
            read.Pixels("size", shape.width) && read.Number("points", 3, 64, points, 5.0f) &&
                read.Number("inner", 0, 1, shape.inner, 0.48f);
            if (points != std::floor(points)) read.Fail("\"points\" is a whole number");
            shape.points = int(points);
            break;
        }
        case K::LinearGradient: read.Pixels("width", shape.width) && read.Pixels("height", shape.height); break;
        case K::RadialGradient: read.Pixels("size", shape.width); break;
    }
    // These run even after an earlier failure, which is harmless since Fail keeps the first
    // message.
    if (shape.kind != K::LinearGradient && shape.kind != K::RadialGradient) {
        read.Number("outline", 0, kLargest, shape.outline, 0.0f);
        read.Number("gloss", 0, 1, shape.gloss, 0.0f);
    }
    // "colours": "hudTopPanel" names hudTopPanelTop, hudTopPanelBottom and hudTopPanelEdge;
    // a colour named on its own replaces that one.
    if (const auto family = entry.find("colours"); family != entry.end()) {
        if (!family->is_string() || family->get<std::string>().empty()) {
            read.Fail("\"colours\" is the start of palette names (\"hudTopPanel\" for hudTopPanelTop, ...Bottom, ...Edge), not " +
                      family->dump());
        } else {
            const std::string prefix = family->get<std::string>();
            // The family must be applied before the single colours are read, as those overwrite
            // it: "colours": "hudTopPanel" with "top": "x" gives x, hudTopPanelBottom and
            // hudTopPanelEdge.
            shape.top = ShapeFile::Colour{prefix + "Top"};
            shape.bottom = ShapeFile::Colour{prefix + "Bottom"};
            // A linear gradient has no edge, so no palette name is made up for one. Radial
            // gradients do not get here, as their row in kKinds lacks "colours".
            if (shape.kind != K::LinearGradient) shape.edge = ShapeFile::Colour{prefix + "Edge"};
        }
    }
    read.Colour("top", shape.top);
    read.Colour("bottom", shape.bottom);
    read.Colour("edge", shape.edge);
    read.Colour("centre", shape.centre);
    // Draw dereferences a gradient's two colours without a test, so a gradient that lacks one has
    // to be marked wrong here.
    if (read.problem.empty() && shape.kind == K::LinearGradient && (!shape.top || !shape.bottom))
        read.Fail("a linearGradient needs a \"top\" and a \"bottom\" colour (or \"colours\")");
    if (read.problem.empty() && shape.kind == K::RadialGradient && (!shape.centre || !shape.edge))
        read.Fail("a radialGradient needs a \"centre\" and an \"edge\" colour");
    shape.problem = read.problem;
    return shape;
}

} // namespace

ShapeFile::ShapeFile(World& world, std::string folderPath) : world(world), folder(std::move(folderPath)) {
    const std::string path = folder + "/Shapes";
    fileName = path + ".json";
    // The lowest root first, so the files searched first (a reskin's) lie over it entry by
    // entry; a file set in memory lies over them all.
    std::vector<std::pair<std::string, std::string>> texts;  // file, text
    const auto files = world.resources.FindAll(path, {".json"});
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        // An unreadable file is reported and skipped; the remaining ones still count.
        if (auto text = ReadFileText(*it)) {
            texts.emplace_back(it->string(), std::move(*text));
        } else {
            world.resources.ReportProblem(it->string() + ": cannot be read");
        }
    }
    // Appended last, because later texts overwrite earlier ones in the loop below.
    if (const std::string* memory = world.resources.FindMemoryText(path)) texts.emplace_back(fileName, *memory);
    if (texts.empty()) world.resources.ReportProblem(fileName + ": no shapes file in the assets");
    for (const auto& [file, text] : texts) {
        Json document;
        try {
            // A file that does not parse costs only its own entries: the error is reported and the
            // next text is read.
            Core::ParseJsonDocument(text, file, document);
        } catch (const Core::JsonLoadError& e) {
            world.resources.ReportProblem(e.what());
            continue;
        }
        // A document that is not an object yields end(), the same as one without "shapes", so a
        // single test covers both.
        const auto list = document.is_object() ? document.find("shapes") : document.end();
        if (list == document.end() || !list->is_object()) {
            world.resources.ReportProblem(file + ": expected an object \"shapes\" of named shapes");
            continue;
        }
        for (const auto& [name, entry] : list->items()) {
            Shape shape = ReadShape(entry);
            if (!shape.problem.empty()) shape.problem = file + ": shapes." + name + ": " + shape.problem;
            // Replaces the whole shape, without merging fields. A wrong entry in a later file
            // therefore also displaces a correct one of the same name from an earlier file.
            shapes[name] = std::move(shape);
        }
    }
}

std::vector<std::string> ShapeFile::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, shape] : shapes) names.push_back(name);
    return names;
}

// Renders anew on each call and keeps nothing; ShapePicture and RegisterShapes store the result.
std::shared_ptr<Texture> ShapeFile::Draw(const std::string& name) const {
    const std::string path = folder + "/" + name;
    const auto it = shapes.find(name);
    if (it == shapes.end()) {
        world.resources.ReportProblem(fileName + ": no shape \"" + name + "\"");
        return Texture::Placeholder(path);
    }
    const Shape& shape = it->second;
    if (!shape.problem.empty()) {
        world.resources.ReportProblem(shape.problem);
        return Texture::Placeholder(path);
    }
    Core::Theme& theme = Core::Theme::Of(world);
    // Lightening comes first, then darkening, then alpha. A channel of 0.4 with lighten 0.5
    // becomes 0.7, and darken 0.5 then brings it to 0.35; the reverse order would give 0.6.
    auto colour = [&theme](const Colour& c) {
        Color out = theme.Colour(c.name);
        if (c.lighten > 0.0f) out = Color::Lerp(out, Color::White(), c.lighten);
        if (c.darken > 0.0f) out = Color::Lerp(out, Color::Black(), c.darken);
        out.a *= c.alpha;
        return out;
    };
    using K = Shape::Kind;
    if (shape.kind == K::LinearGradient) return TextureArt::LinearGradient(shape.width, shape.height, colour(*shape.top), colour(*shape.bottom), true);
    if (shape.kind == K::RadialGradient) return TextureArt::RadialGradient(shape.width, colour(*shape.centre), colour(*shape.edge));
    ShapeStyle style;
    // A colour the entry leaves out keeps the default of ShapeStyle.
    if (shape.top) style.fill = colour(*shape.top);
    if (shape.bottom) style.fillBottom = colour(*shape.bottom);
    if (shape.edge) style.outline = colour(*shape.edge);
    style.outlineWidth = shape.outline;
    style.gloss = shape.gloss;
    switch (shape.kind) {
        case K::RoundedRect: return TextureArt::RoundedRect(shape.width, shape.height, shape.radius, style);
        case K::Star: return TextureArt::Star(shape.width, shape.points, shape.inner, style);
        // Only circles arrive here, since both gradients have returned above.
        default: return TextureArt::Circle(shape.width, style);
    }
}

// Looks in order of cost: the kept texture, then a picture file, and only then the shapes file.
// Each miss that reaches the last step reads and parses the folder's shapes again, so for many
// names RegisterShapes does less work.
std::shared_ptr<Texture> ShapePicture(World& world, std::string_view folder, std::string_view name) {
    const std::string path = std::string(folder) + "/" + std::string(name);
    if (auto kept = world.resources.CachedTexture(path)) return kept;
    if (world.resources.Find(path, {".png", ".svg"})) return world.resources.LoadTexture(path);
    auto picture = ShapeFile(world, std::string(folder)).Draw(std::string(name));
    // A placeholder is kept as well, so a missing or wrong entry is not drawn and reported again
    // at the next request.
    world.resources.SetTexture(path, picture);
    return picture;
}

// Parses the folder's shapes once for all names. Unlike ShapePicture it does not look for a kept
// texture first, so a second call draws the shapes again.
void RegisterShapes(World& world, std::string_view folder) {
    const ShapeFile file(world, std::string(folder));
    for (const std::string& name : file.Names()) {
        const std::string path = std::string(folder) + "/" + name;
        // A picture file shipped with the game wins over the drawn one.
        if (world.resources.Find(path, {".png", ".svg"})) continue;
        world.resources.SetTexture(path, file.Draw(name));
    }
}

} // namespace Tavrel::Content
