/*
 * Walks a parsed JSON document and turns a mismatch into an error that names its place. Open takes
 * the tree from a process-wide store of parsed texts, or parses it, and puts the root on a stack
 * of nodes; the Enter methods and Leave move that stack and a parallel path together. The Begin
 * and Read methods look at the top node, so they need a successful Open first, and Fail prints the
 * path as it stands. The helpers in between word the messages, and a registry of family names
 * explains a "$type" that belongs elsewhere.
 */
#include "core/JsonReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "core/JsonParse.h"

namespace Tavrel::Core {

using Json = nlohmann::json;

// Owns the tree. The node stack of a reader points into root, so the document has to outlive those
// pointers.
struct JsonReader::Document {
    Json root;
};
using JsonReaderDocument = JsonReader::Document;

namespace {

// Counted in bytes, before quoting. FormatJsonPath uses the same limit to decide when a key is too
// long to print bare.
constexpr std::size_t kQuoteLimit = 48;

// Decides which keys a path shows without quotes. A leading digit is refused, so "7up" is printed
// as ["7up"].
bool IsPlainName(std::string_view key) {
    if (key.empty()) return false;
    const auto first = static_cast<unsigned char>(key.front());
    if (!(std::isalpha(first) || first == '_' || first == '$')) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || u == '_' || u == '$';
    });
}

// A string as JSON text, cut short when long (at a UTF-8 boundary).
std::string Quote(std::string_view text) {
    std::string cut(text);
    bool shortened = false;
    if (cut.size() > kQuoteLimit) {
        // Steps back while the first byte to be cut is a UTF-8 continuation byte. If a two-byte
        // character sits at offsets 47 and 48, the cut moves from 48 to 47 and the character goes
        // as a whole.
        std::size_t end = kQuoteLimit;
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
        cut.resize(end);
        shortened = true;
    }
    // The replace handler matters: by default the library throws on invalid UTF-8, and that
    // exception would take the place of the message being built.
    std::string quoted = Json(cut).dump(-1, ' ', false, Json::error_handler_t::replace);
    // Inserted one place before the end, so the dots stand inside the closing quote.
    if (shortened) quoted.insert(quoted.size() - 1, "...");
    return quoted;
}

// What a value is, for "found ..." in messages.
std::string Describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::string:
        return "the text " + Quote(value.get_ref<const std::string&>());
    case Json::value_t::array:
        return value.empty() ? "an empty list" : "a list";
    case Json::value_t::object:
        return value.empty() ? "an empty object" : "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "the number " + value.dump();
    default:
        return "a value that is not JSON";
    }
}

// Keeps what follows the last dot, or the whole name when it has none.
std::string_view ShortName(std::string_view typeName) {
    const auto dot = typeName.rfind('.');
    return dot == std::string_view::npos ? typeName : typeName.substr(dot + 1);
}

std::string WithArticle(std::string_view noun) {
    const bool vowel = !noun.empty() && std::string_view("AEIOUaeiou").find(noun.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(noun);
}

std::string JoinNames(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += ", ";
        out += names[i];
    }
    return out;
}

// Counts the single-character insertions, deletions and replacements that turn one text into the
// other. One row is enough: after round i, row[j] is the distance between the first i characters
// of a and the first j of b. "Bleu" and "Blue" are 2 apart.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, because the next column needs it
            // as its diagonal.
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "; did you mean "Blue"?" when one candidate is close to what was written.
std::string Suggestion(std::string_view written, const std::vector<std::string_view>& candidates) {
    // The distance takes time in proportion to the product of both lengths, so very long texts get
    // no suggestion.
    if (written.size() > 200) return {};
    // Case is compared first because the distance counts it as a difference: "BLUE" is 3 edits
    // from "Blue" and would miss the limit below.
    for (auto c : candidates)
        if (EqualsIgnoringCase(written, c)) return "; did you mean \"" + std::string(c) + "\"? (names are case-sensitive)";
    std::string_view best;
    // Starting at 3 with a strict comparison admits distances up to 2; among equally close names
    // the first one wins.
    std::size_t bestDistance = 3;
    for (auto c : candidates) {
        const std::size_t d = EditDistance(written, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best.empty() ? std::string{} : "; did you mean \"" + std::string(best) + "\"?";
}

std::vector<std::string_view> EnumNames(const EnumDescription& description) {
    std::vector<std::string_view> names;
    for (const auto& e : description.entries) names.push_back(e.name);
    return names;
}

// "Blue, Green, Orange, Purple, Red, Yellow (or their values 0 to 5)".
std::string EnumChoices(const EnumDescription& description) {
    std::string out = JoinNames(EnumNames(description));
    if (description.entries.empty()) return out;
    // A range is printed only if each value is one above the entry before it, in table order. The
    // values 0, 1, 2 give "0 to 2", while 0, 2, 4 are listed one by one.
    bool contiguous = true;
    for (std::size_t i = 1; i < description.entries.size(); ++i)
        contiguous = contiguous && description.entries[i].value == description.entries[i - 1].value + 1;
    if (contiguous) {
        out += " (or their values " + std::to_string(description.entries.front().value) + " to " +
               std::to_string(description.entries.back().value) + ")";
    } else {
        out += " (or their values";
        for (const auto& e : description.entries) out += " " + std::to_string(e.value);
        out += ")";
    }
    return out;
}

// The kinds of a family, as a designer would write them.
std::string KindChoices(const JsonFamily& family) {
    const auto& names = family.TypeNames();
    if (names.empty()) return "(no kinds are known)";
    const auto prefixOf = [](std::string_view name) {
        const auto dot = name.rfind('.');
        return dot == std::string_view::npos ? std::string_view{} : name.substr(0, dot + 1);
    };
    // The prefix runs up to and including the last dot. If one name has a different prefix, or the
    // first has none, all names are shown in full, since a short name would not tell the reader
    // what to write.
    const std::string_view prefix = prefixOf(names.front());
    const bool shared = !prefix.empty() && std::all_of(names.begin(), names.end(), [&](const std::string& n) {
        return prefixOf(n) == prefix;
    });
    std::vector<std::string_view> shown;
    for (const auto& n : names) shown.push_back(shared ? ShortName(n) : std::string_view(n));
    std::string out = JoinNames(shown);
    if (shared) out += ", each written in full as \"" + std::string(prefix) + "<Name>\"";
    return out;
}

// Reserved keys: only "$type" means something to the game's files; references and wrapped
// content are refused rather than silently read as something else.
void CheckReservedKey(const JsonReader& reader, const std::string& key) {
    if (key == "$ref" || key == "$content")
        reader.FailAt(key, "\"" + key + "\" is not supported: write the value in place");
}

} // namespace

// Indexes attach directly and plain keys take a dot except at the start, so "goals", 1,
// "candyType" become goals[1].candyType. Other keys are quoted in brackets, which keeps a key
// containing a dot from looking like two steps. The root gives an empty text.
std::string FormatJsonPath(const std::vector<JsonPathSegment>& path) {
    std::string out;
    for (const auto& segment : path) {
        if (segment.isIndex) {
            out += "[" + std::to_string(segment.index) + "]";
        } else if (IsPlainName(segment.key) && segment.key.size() <= kQuoteLimit) {
            if (!out.empty()) out += ".";
            out += segment.key;
        } else {
            out += "[" + Quote(segment.key) + "]";
        }
    }
    return out;
}

namespace {

// Maps each registered type name to the base name of its family, for the whole process. The map is
// touched only with the mutex held.
struct FamilyRegistry {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> familyOfName;
};

// The registry is created on first use, so a JsonFamily that is itself a static object can
// register before main, whatever the order of initialisation.
FamilyRegistry& Registry() {
    static FamilyRegistry registry;
    return registry;
}

} // namespace

// The base name is entered as its own family. emplace keeps an existing entry, so a name that two
// families list stays with the one built first.
JsonFamily::JsonFamily(std::string baseTypeName_, std::vector<std::string> typeNames_, Policy policy_)
    : baseTypeName(std::move(baseTypeName_)), typeNames(std::move(typeNames_)), policy(policy_) {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.familyOfName.emplace(baseTypeName, baseTypeName);
    for (const auto& name : typeNames) registry.familyOfName.emplace(name, baseTypeName);
}

// The position in typeNames is the number ChooseSubtype hands back, so the order of the names
// given to the constructor matters to callers. The full name must match exactly.
std::optional<std::size_t> JsonFamily::IndexOf(std::string_view typeName) const {
    for (std::size_t i = 0; i < typeNames.size(); ++i)
        if (typeNames[i] == typeName) return i;
    return std::nullopt;
}

// Returns a copy, so the result does not depend on the registry once the lock is released.
std::optional<std::string> JsonFamily::FamilyOf(std::string_view typeName) {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    if (auto it = registry.familyOfName.find(typeName); it != registry.familyOfName.end()) return it->second;
    return std::nullopt;
}

// JsonReader: documents and navigation

JsonReader::JsonReader() = default;
JsonReader::~JsonReader() = default;

namespace {

// Documents already parsed, by their exact text: a game reads its level and configuration
// several times over, and the playtest's games read the same few files a thousand times; a
// look-up costs a small part of a parse. Only well-formed documents are kept (a fault is
// raised again on every read), and only read, so threads share them.
class ParsedDocuments {
public:
    template <class Parse>
    std::shared_ptr<const JsonReaderDocument> Get(std::string_view text, Parse&& parse) {
        {
            std::lock_guard guard(lock);
            if (auto it = byText.find(text); it != byText.end()) return it->second;
        }
        // Runs without the lock, so a long parse does not hold up other threads. Two threads may
        // therefore parse the same text at once, and each gets a valid document. If parse throws,
        // nothing is stored.
        auto parsed = parse();
        std::lock_guard guard(lock);
        // Bounded: a tool reading many different files starts over rather than growing.
        if (bytes + text.size() > kMaxBytes) {
            // Drops only the store's own references; a reader that has one of these documents open
            // keeps it alive through its shared pointer.
            byText.clear();
            bytes = 0;
        }
        // The size is added only when emplace really inserted, because another thread may have
        // stored the same text in the meantime. A text larger than the whole limit is returned but
        // not kept.
        if (text.size() <= kMaxBytes && byText.emplace(std::string(text), parsed).second) bytes += text.size();
        return parsed;
    }

private:
    // 8 MiB, counted over the texts alone; the parsed trees take memory on top of this.
    static constexpr std::size_t kMaxBytes = 8u << 20;
    struct Hash {
        using is_transparent = void;
        // Together with is_transparent and equal_to<>, this lets find take the view directly,
        // without copying the whole text into a string for each look-up.
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::mutex lock;
    std::unordered_map<std::string, std::shared_ptr<const JsonReaderDocument>, Hash, std::equal_to<>> byText;
    std::size_t bytes = 0;
};

ParsedDocuments& Parsed() {
    static ParsedDocuments documents;
    return documents;
}

} // namespace

void JsonReader::Open(std::string_view resource_, std::string_view text) {
    // Clears the old position first, so a parse that throws leaves the reader closed and not on
    // the previous document.
    Close();
    resource = std::string(resource_);
    // The messages of a fault name the resource, so a document is parsed under the name of
    // the first resource that held its text; a kept one never fails.
    document = Parsed().Get(text, [&] {
        auto parsed = std::make_shared<Document>();
        ParseJsonDocument(text, resource, parsed->root);
        return std::shared_ptr<const Document>(std::move(parsed));
    });
    // The root has no path segment, so nodes stays one longer than path for as long as the
    // document is open.
    nodes.push_back(&document->root);
}

// The nodes go before the document because they point into it, and this reader may hold its last
// reference.
void JsonReader::Close() noexcept {
    nodes.clear();
    path.clear();
    document.reset();
}

// On false nothing has been pushed, so Leave may follow only a true. A field that holds null
// counts as present and is entered.
bool JsonReader::EnterField(std::string_view key) {
    const Json& node = *nodes.back();
    if (!node.is_object()) return false;
    const auto it = node.find(std::string(key));
    if (it == node.end()) return false;
    nodes.push_back(&*it);
    path.push_back(JsonPathSegment{std::string(key), 0, false});
    return true;
}

// The index must be below the count from BeginList. Otherwise at() throws the library's own
// exception, which carries no resource or path.
void JsonReader::EnterIndex(std::size_t index) {
    const Json& node = *nodes.back();
    nodes.push_back(&node.at(index));
    path.push_back(JsonPathSegment{{}, index, true});
}

// Undoes exactly one successful Enter. A call at the root would pop from an empty path, which is
// undefined.
void JsonReader::Leave() noexcept {
    nodes.pop_back();
    path.pop_back();
}

// An absent field returns false and skips the minimum check. A value that is too low has already
// been written to `out` when the error is thrown.
bool JsonReader::FieldAtLeast(std::string_view key, std::int32_t& out, std::int32_t minimum, std::string_view what) {
    if (!Field(key, out)) return false;
    if (out < minimum)
        FailAt(key, std::string(what) + " cannot be below " + std::to_string(minimum) + " (found " +
                        std::to_string(out) + ")");
    return true;
}

bool JsonReader::HasField(std::string_view key) const {
    const Json& node = *nodes.back();
    return node.is_object() && node.contains(std::string(key));
}

// Lets a caller check how many of several alternative fields are present; a field holding null is
// counted.
std::size_t JsonReader::CountFields(std::initializer_list<std::string_view> keys) const {
    std::size_t count = 0;
    for (auto key : keys) count += HasField(key) ? 1 : 0;
    return count;
}

JsonReader::NodeType JsonReader::CurrentType() const {
    switch (nodes.back()->type()) {
    case Json::value_t::boolean:
        return NodeType::Boolean;
    // The library stores whole numbers without a minus sign as unsigned, so both kinds must map to
    // Integer. A number written 1.0 is a Float.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return NodeType::Integer;
    case Json::value_t::number_float:
        return NodeType::Float;
    case Json::value_t::string:
        return NodeType::String;
    case Json::value_t::array:
        return NodeType::List;
    case Json::value_t::object:
        return NodeType::Object;
    default:
        return NodeType::Null;
    }
}

void JsonReader::Fail(std::string detail) const { throw JsonLoadError(resource, CurrentPath(), std::move(detail)); }

// Works on a copy of the path, so it can name a child that was not entered, or does not exist, and
// leaves the reader's position alone.
void JsonReader::FailAt(std::string_view key, std::string detail) const {
    auto at = path;
    at.push_back(JsonPathSegment{std::string(key), 0, false});
    throw JsonLoadError(resource, FormatJsonPath(at), std::move(detail));
}

// JsonReader: shapes

std::size_t JsonReader::BeginList() const {
    const Json& node = *nodes.back();
    if (!node.is_array()) Fail("expected a list (a JSON array), found " + Describe(node));
    return node.size();
}

// Checks the shape and the "$" keys only. An empty typeName means the object may carry no "$type";
// otherwise the tag is optional but must match the full name exactly. Other keys starting with "$"
// are passed over, apart from the two that CheckReservedKey refuses.
void JsonReader::BeginRecord(std::string_view typeName) const {
    const Json& node = *nodes.back();
    if (!node.is_object()) {
        const std::string what =
            typeName.empty() ? std::string("an object") : "an object (" + WithArticle(ShortName(typeName)) + ")";
        Fail("expected " + what + ", found " + Describe(node));
    }
    for (const auto& [key, value] : node.items()) {
        if (key.empty() || key.front() != '$') continue;
        CheckReservedKey(*this, key);
        if (key != "$type") continue;
        if (!value.is_string()) FailAt(key, "expected a class name, found " + Describe(value));
        const auto& written = value.get_ref<const std::string&>();
        if (typeName.empty()) Fail("this object takes no \"$type\" (found " + Quote(written) + ")");
        if (written != typeName)
            Fail("$type " + Quote(written) + " does not fit here: expected \"" + std::string(typeName) +
                 "\" or no \"$type\"");
    }
}

// Returns the keys sorted, as the library's object type keeps them, not in file order. Keys
// starting with "$" are left out so that a "$type" does not become an entry. A list fails here, so
// a caller that accepts the list form must tell the two apart beforehand.
std::vector<std::string> JsonReader::BeginDictionary(std::string_view keyTypeName) const {
    const Json& node = *nodes.back();
    if (!node.is_object())
        Fail("expected an object keyed by " + std::string(keyTypeName) +
             " names (or a list of {\"Key\": ..., \"Value\": ...} objects), found " + Describe(node));
    std::vector<std::string> keys;
    for (const auto& [key, value] : node.items()) {
        if (!key.empty() && key.front() == '$') {
            CheckReservedKey(*this, key);
            continue;
        }
        keys.push_back(key);
    }
    return keys;
}

JsonReader::SubtypeChoice JsonReader::ChooseSubtype(const JsonFamily& family) const {
    const Json& node = *nodes.back();
    const auto& policy = family.GetPolicy();
    const std::string base(ShortName(family.BaseTypeName()));
    // Null stands for the untagged kind only if the policy allows it and names such a kind. The
    // false in the answer sets this case apart from the others, where there is an object to read.
    if (node.is_null() && policy.nullIsUntagged && policy.untaggedKind) return {*policy.untaggedKind, false};
    if (!node.is_object()) Fail("expected an object (" + WithArticle(base) + "), found " + Describe(node));

    const auto tag = node.find("$type");
    if (tag == node.end()) {
        if (policy.untaggedKind) return {*policy.untaggedKind, true};
        Fail("missing \"$type\": " + WithArticle(base) + " must name its kind, one of " + KindChoices(family));
    }
    if (!tag->is_string()) FailAt("$type", "expected a class name, found " + Describe(*tag));
    const auto& name = tag->get_ref<const std::string&>();
    // Known kinds are matched first, so a base type that is also listed as a kind is accepted. The
    // checks below only choose the most helpful message, from the most specific to the general.
    if (auto index = family.IndexOf(name)) return {*index, true};

    if (name == family.BaseTypeName() && policy.baseIsAbstract)
        Fail("$type " + Quote(name) + " names no particular kind of " + base + "; use one of " + KindChoices(family));
    if (auto other = JsonFamily::FamilyOf(name))
        Fail("$type " + Quote(name) + " is " + WithArticle(ShortName(*other)) + ", which does not fit here: expected " +
             WithArticle(base) + ", one of " + KindChoices(family));
    std::vector<std::string_view> candidates;
    for (const auto& n : family.TypeNames()) candidates.push_back(n);
    Fail("unknown $type " + Quote(name) + "; expected " + WithArticle(base) + ", one of " + KindChoices(family) +
         Suggestion(name, candidates));
}

// JsonReader: values

void JsonReader::ReadBool(bool& out) const {
    const Json& node = *nodes.back();
    if (!node.is_boolean()) Fail("expected true or false, found " + Describe(node));
    out = node.get<bool>();
}

void JsonReader::ReadInt(std::int32_t& out) const {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const Json& node = *nodes.back();
    // Fail throws, so a call to this lambda does not return and the assignments after it see only
    // values in range.
    const auto outOfRange = [&] {
        Fail(node.dump() + " is outside the range of a 32-bit integer (" + std::to_string(kMin) + " to " +
             std::to_string(kMax) + ")");
    };
    // Must be tested before is_number_integer, which is also true for unsigned values: a number
    // above the signed 64-bit range would change its value when read as int64. For example,
    // 3000000000 is above 2147483647 and is refused here.
    if (node.is_number_unsigned()) {
        const auto value = node.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(kMax)) outOfRange();
        out = static_cast<std::int32_t>(value);
        return;
    }
    if (node.is_number_integer()) {
        const auto value = node.get<std::int64_t>();
        if (value < kMin || value > kMax) outOfRange();
        out = static_cast<std::int32_t>(value);
        return;
    }
    if (node.is_number_float()) {
        const double value = node.get<double>();
        // No number with a decimal point or exponent is accepted; the branches only choose the
        // message. 3.0 is told to drop the point, 1e10 is reported as out of range, and 2.5 is
        // simply not an integer.
        if (std::isfinite(value) && value == std::trunc(value)) {
            if (value < kMin || value > kMax) outOfRange();
            Fail("expected an integer, found the number " + node.dump() +
                 "; write whole numbers without a decimal point or exponent");
        }
        Fail("expected an integer, found the number " + node.dump());
    }
    Fail("expected an integer, found " + Describe(node));
}

void JsonReader::ReadString(std::string& out) const {
    const Json& node = *nodes.back();
    if (!node.is_string()) Fail("expected a text in quotes, found " + Describe(node));
    out = node.get<std::string>();
}

std::int32_t JsonReader::ReadEnum(const EnumDescription& description) const {
    const Json& node = *nodes.back();
    const std::string typeName(description.typeName);
    if (node.is_string()) {
        const auto& name = node.get_ref<const std::string&>();
        if (auto value = description.ValueOf(name)) return *value;
        Fail(Quote(name) + " is not " + WithArticle(typeName) + "; expected one of " + EnumChoices(description) +
             Suggestion(name, EnumNames(description)));
    }
    if (node.is_number_integer() || node.is_number_unsigned()) {
        const bool fits = node.is_number_integer()
                              ? node.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                    node.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()
                              : node.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        if (fits) {
            const auto value = static_cast<std::int32_t>(node.get<std::int64_t>());
            // Being an integer is not enough: the value must be in the table. With entries 0 to 5,
            // a 7 is refused, and the caller gets no enumerator without a name.
            if (description.Find(value)) return value;
        }
        Fail(node.dump() + " is not a value of " + typeName + "; expected one of " + EnumChoices(description));
    }
    // The first name of the table serves as the example; front() must not be called on an empty
    // table.
    const std::string example = description.entries.empty() ? std::string() : " such as \"" + std::string(description.entries.front().name) + "\"";
    Fail("expected " + WithArticle(typeName) + " name" + example + ", found " + Describe(node));
}

// Keys of a JSON object are text, so only names are accepted: "0" does not stand for the value 0.
// That is why the message lists the names without their values, unlike ReadEnum.
std::int32_t JsonReader::EnumFromKey(const EnumDescription& description, const std::string& key) const {
    if (auto value = description.ValueOf(key)) return *value;
    Fail(Quote(key) + " is not " + WithArticle(std::string(description.typeName)) + "; expected one of " +
         JoinNames(EnumNames(description)) + Suggestion(key, EnumNames(description)));
}

// Reports at the current node. The parse already refuses equal keys in one object, but it does not
// compare the "Key" values in a list of entries.
void JsonReader::FailDuplicateEntry(std::string_view keyName) const {
    Fail(std::string(keyName) + " has more than one entry in this dictionary; keep only one");
}

} // namespace Tavrel::Core
