/*
 * Parses JSON text into a tree and turns any fault into a JsonLoadError. The library's parser
 * calls CheckedDomBuilder for each token; the builder writes straight into the caller's tree and
 * keeps a stack of open containers, which gives it the path for its own refusals. A false from a
 * handler stops the parse, and ParseJsonDocument then picks the builder's reason or the library's
 * message. Text quoted from the input goes through SanitizeForMessage on the way into a library
 * message.
 */
#include "core/JsonParse.h"

#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonLoadError.h"
#include "core/JsonReader.h"

namespace Tavrel::Core {

namespace {

using Json = nlohmann::json;

// Length of the valid UTF-8 sequence starting at text[i], or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // break the comparisons below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        codePoint = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        codePoint = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        codePoint = c & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a text cut off in the
    // middle of a character.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length: the smallest code point that needs so many bytes. The bytes C0 80 decode
    // to 0, below 0x80, so this overlong form is refused, as are surrogates and values above
    // 0x10FFFF.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// Builds the document like nlohmann's own DOM parser, but keeps track of where it is so it
// can refuse duplicate keys and excessive nesting with the path of the fault.
class CheckedDomBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit CheckedDomBuilder(Json& root_) : root(root_) {}

    bool null() override { return Add(Json(nullptr)); }
    bool boolean(bool value) override { return Add(Json(value)); }
    bool number_integer(number_integer_t value) override { return Add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Add(Json(value)); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return Add(Json(value)); }
    bool string(string_t& value) override { return Add(Json(std::move(value))); }
    bool binary(binary_t& /*value*/) override {
        failure = "malformed JSON: binary values are not JSON";
        return false;
    }

    bool start_object(std::size_t /*elements*/) override { return Open(Json::object(), true); }
    bool start_array(std::size_t /*elements*/) override { return Open(Json::array(), false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        Frame& top = frames.back();
        if (!top.keys.insert(name).second) {
            failurePath = PathTo(name);
            failure = "this key appears more than once in the same object; keep only one";
            return false;
        }
        top.pendingKey = name;
        return true;
    }

    // Only records the fault; the text for it is made later, when the whole input is at hand.
    // Faults of another class, such as a number too large for a double, also come through here and
    // leave isSyntaxError false.
    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& error) override {
        errorPosition = position;
        nlohmannMessage = error.what();
        isSyntaxError = dynamic_cast<const nlohmann::detail::parse_error*>(&error) != nullptr;
        return false;
    }

    std::string failure;
    std::string failurePath;
    std::string nlohmannMessage;
    std::size_t errorPosition = 0;
    bool isSyntaxError = false;

private:
    struct Frame {
        // Points into the tree being built. It stays valid because only the innermost open
        // container grows: a parent list gets its next element after this frame is popped.
        Json* value;
        bool isObject;
        std::set<std::string> keys;
        std::string pendingKey;
        std::size_t nextIndex = 0;
        JsonPathSegment label; // where this container sits in its parent
    };

    // Puts a value where the innermost container expects it and returns its final address, which
    // Open needs for the new frame. With no frame open, the value is the document itself.
    Json* Insert(Json value) {
        if (frames.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& top = frames.back();
        if (top.isObject) {
            Json& slot = (*top.value)[top.pendingKey];
            slot = std::move(value);
            return &slot;
        }
        top.value->push_back(std::move(value));
        ++top.nextIndex;
        return &top.value->back();
    }

    bool Add(Json value) {
        Insert(std::move(value));
        return true;
    }

    bool Open(Json container, bool isObject) {
        // The check comes before the push, so exactly kMaxDepth open containers are accepted and
        // the next one is refused.
        if (frames.size() >= JsonReader::kMaxDepth) {
            failure = "the document nests lists and objects more than " + std::to_string(JsonReader::kMaxDepth) +
                      " levels deep";
            return false;
        }
        // The label has to be taken before Insert, which advances nextIndex. For the second
        // element of a list nextIndex is 1 here, and the path shows [1].
        JsonPathSegment label;
        if (!frames.empty()) {
            const Frame& top = frames.back();
            if (top.isObject)
                label.key = top.pendingKey;
            else {
                label.isIndex = true;
                label.index = top.nextIndex;
            }
        }
        Json* slot = Insert(std::move(container));
        frames.push_back(Frame{slot, isObject, {}, {}, 0, std::move(label)});
        return true;
    }

    bool Close() {
        frames.pop_back();
        return true;
    }

    std::string PathTo(const std::string& key) const {
        std::vector<JsonPathSegment> segments;
        // Starts at 1 because the outermost container has no place in a parent. A key "a" repeated
        // in the second object of the list "goals" gives goals[1].a.
        for (std::size_t i = 1; i < frames.size(); ++i) segments.push_back(frames[i].label);
        segments.push_back(JsonPathSegment{key, 0, false});
        return FormatJsonPath(segments);
    }

    Json& root;
    std::vector<Frame> frames;
};

// "line 3, column 7" of a byte offset (1-based, columns in bytes like the parser's own).
std::string LineAndColumn(std::string_view text, std::size_t position) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < position && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string DescribeParseFailure(std::string_view text, const CheckedDomBuilder& builder) {
    std::string message = builder.nlohmannMessage;
    // Drop the library's "[json.exception.parse_error.101] " tag.
    if (!message.empty() && message.front() == '[') {
        if (const auto end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    }
    // The library's syntax errors usually carry their own line and column, so only the opening
    // words are swapped. Other messages get a position worked out from errorPosition.
    static constexpr std::string_view kParseErrorAt = "parse error at ";
    if (builder.isSyntaxError && message.rfind(kParseErrorAt, 0) == 0)
        return "malformed JSON at " + message.substr(kParseErrorAt.size());
    if (builder.isSyntaxError && message.rfind("parse error: ", 0) == 0)
        message.erase(0, std::string_view("parse error: ").size());
    return "malformed JSON at " + LineAndColumn(text, builder.errorPosition) + ": " + message;
}

} // namespace

std::string SanitizeForMessage(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8SequenceLength(text, i);
        // Control characters are escaped too, except the tab, so a newline prints as \x0A and
        // cannot split a message. After an invalid byte only that byte is skipped, and the next
        // one is tried as the start of a character.
        if (length == 0 || (length == 1 && c < 0x20 && c != '\t')) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

void ParseJsonDocument(std::string_view text, const std::string& resource, Json& out) {
    CheckedDomBuilder builder(out);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                             /*strict=*/true, /*ignore_comments=*/false);
    } catch (const nlohmann::json::exception& error) {
        // The library reports a few limits by throwing rather than through the handler.
        throw JsonLoadError(resource, {}, "malformed JSON: " + SanitizeForMessage(error.what()));
    }
    if (ok) return;
    // Drops the partly built tree, so that a caller who catches the error does not find half a
    // document in `out`.
    out = nullptr;
    // The builder fills `failure` only for its own refusals; when it is empty, the parser itself
    // found the fault.
    if (!builder.failure.empty()) throw JsonLoadError(resource, builder.failurePath, builder.failure);
    throw JsonLoadError(resource, {}, SanitizeForMessage(DescribeParseFailure(text, builder)));
}

} // namespace Tavrel::Core
