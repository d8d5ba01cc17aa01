#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Fwd.h"
#include "core/JsonEnum.h"
#include "core/JsonLoadError.h"

namespace Tavrel::Core {

// How records take part in reading, all found by argument-dependent lookup in the record's
// own namespace, so this reader knows nothing about the records it fills:
//   void ReadJson(JsonReader&, T&);                        fills the fields of T
//   std::string_view JsonTypeName(const T*);               the full class name used by "$type"
//   const JsonSubtypes<B>& JsonSubtypesOf(const B*);       the kinds of a polymorphic base B
template <class T>
concept JsonRecord = std::is_class_v<T> && requires(JsonReader& reader, T& record) { ReadJson(reader, record); };

template <class T>
concept NamedJsonRecord = requires(const T* tag) {
    { JsonTypeName(tag) } -> std::convertible_to<std::string_view>;
};

template <class B>
concept JsonPolymorphic = requires(const B* tag) {
    { JsonSubtypesOf(tag) } -> std::convertible_to<const JsonSubtypes<B>&>;
};

namespace JsonDetail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsEnumMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsEnumMap<std::map<K, V, C, A>> : std::bool_constant<DescribedEnum<K>> {};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

template <class>
inline constexpr bool kAlwaysFalse = false;
} // namespace JsonDetail

// One step of a place in a document: an object key or a list index.
struct JsonPathSegment {
    std::string key;
    std::size_t index = 0;
    bool isIndex = false;
};

// "goals[1].candyType"; keys that are not plain names are written ["like this"].
std::string FormatJsonPath(const std::vector<JsonPathSegment>& path);

// Fills typed records from a JSON document with the conventions of the game's data files:
// - a record is an object whose keys are its field names (case-sensitive); keys that name no
//   field are ignored and fields without a key keep the value the record was created with;
// - keys starting with "$" belong to the reader: "$type" picks the kind of a polymorphic list
//   element by its full class name; "$ref" and "$content" are refused (the game's files never
//   use references), the others are ignored;
// - enumerations are written by name or by integer value;
// - dictionaries keyed by an enumeration are objects keyed by the names, or lists of
//   {"Key": ..., "Value": ...} objects, and fill the dictionary entry by entry;
// - integers are 32-bit JSON integers, booleans true/false, strings JSON strings, lists arrays.
// Anything else - malformed JSON, duplicate keys, values of the wrong JSON type, unknown
// names - raises JsonLoadError naming the resource and the place of the fault. One reader
// reads one document at a time; a load either returns a complete record or throws.
class JsonReader {
public:
    // Deeper nesting than this is refused before anything is read (no game file needs more
    // than a handful of levels, and a hostile file must not exhaust the stack).
    static constexpr std::size_t kMaxDepth = 64;

    enum class NodeType { Null, Boolean, Integer, Float, String, List, Object };

    JsonReader();
    ~JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // Parses `text`, the content of `resource` (named in messages), and fills a new T.
    template <class T>
    T Deserialize(std::string_view resource, std::string_view text) {
        static_assert(JsonRecord<T>, "Deserialize needs a record with a ReadJson overload");
        Open(resource, text);
        struct CloseOnExit {
            JsonReader& reader;
            ~CloseOnExit() { reader.Close(); }
        } close{*this};
        T record{};
        Read(record);
        return record;
    }

    // For ReadJson overloads, while a record's object is the current node.

    // Reads the value under `key` into `out` when the key is present; returns whether it was.
    template <class T>
    bool Field(std::string_view key, T& out) {
        if (!EnterField(key)) return false;
        LeaveOnExit leave{*this};
        Read(out);
        return true;
    }

    // Reads an integer that may not be below `minimum` (a score, a price, a goal's amount);
    // `what` names it in the message ("a star threshold"). Returns whether the key was there.
    bool FieldAtLeast(std::string_view key, std::int32_t& out, std::int32_t minimum, std::string_view what);

    // Reads only the first `maxCount` elements of the list under `key` and returns the length
    // of the list in the file (0 when the key is absent).
    template <class T>
    std::size_t FieldListPrefix(std::string_view key, std::vector<T>& out, std::size_t maxCount) {
        if (!EnterField(key)) return 0;
        LeaveOnExit leave{*this};
        const std::size_t length = BeginList();
        ReadElements(out, std::min(length, maxCount));
        return length;
    }

    bool HasField(std::string_view key) const;
    // How many of `keys` the current object holds.
    std::size_t CountFields(std::initializer_list<std::string_view> keys) const;

    // Reads the current node into `out`.
    template <class T>
    void Read(T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            ReadBool(out);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            ReadInt(out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            ReadString(out);
        } else if constexpr (DescribedEnum<T>) {
            out = static_cast<T>(ReadEnum(EnumDescriptionOf<T>()));
        } else if constexpr (JsonDetail::IsVector<T>::value) {
            ReadElements(out, BeginList());
        } else if constexpr (JsonDetail::IsEnumMap<T>::value) {
            ReadDictionary(out);
        } else if constexpr (JsonDetail::IsUniquePtr<T>::value) {
            ReadPolymorphic(out);
        } else if constexpr (JsonRecord<T>) {
            ReadRecord(out);
        } else {
            static_assert(JsonDetail::kAlwaysFalse<T>, "no JSON reading rule for this type");
        }
    }

    // Raise the load error at the current node, or at one of its keys.
    [[noreturn]] void Fail(std::string detail) const;
    [[noreturn]] void FailAt(std::string_view key, std::string detail) const;

    const std::string& Resource() const { return resource; }
    std::string CurrentPath() const { return FormatJsonPath(path); }
    NodeType CurrentType() const;

    // A parsed document; readers of the same text share one.
    struct Document;

private:
    struct LeaveOnExit {
        JsonReader& reader;
        ~LeaveOnExit() { reader.Leave(); }
    };
    struct SubtypeChoice {
        std::size_t index;
        bool readFields; // false for a null element read as the family's untagged kind
    };

    void Open(std::string_view resource, std::string_view text);
    void Close() noexcept;

    bool EnterField(std::string_view key);
    void EnterIndex(std::size_t index);
    void Leave() noexcept;

    std::size_t BeginList() const;
    void BeginRecord(std::string_view typeName) const;
    std::vector<std::string> BeginDictionary(std::string_view keyTypeName) const;
    SubtypeChoice ChooseSubtype(const JsonFamily& family) const;

    void ReadBool(bool& out) const;
    void ReadInt(std::int32_t& out) const;
    void ReadString(std::string& out) const;
    std::int32_t ReadEnum(const EnumDescription& description) const;
    std::int32_t EnumFromKey(const EnumDescription& description, const std::string& key) const;
    [[noreturn]] void FailDuplicateEntry(std::string_view keyName) const;

    template <class T>
    void ReadElements(std::vector<T>& out, std::size_t count) {
        std::vector<T> items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            EnterIndex(i);
            LeaveOnExit leave{*this};
            T item{};
            Read(item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }

    template <class K, class V, class C, class A>
    void ReadDictionary(std::map<K, V, C, A>& out) {
        const EnumDescription description = EnumDescriptionOf<K>();
        if (CurrentType() == NodeType::List) {
            // [{"Key": "Bomb", "Value": 3}, ...]
            const std::size_t length = BeginList();
            std::vector<K> seen;
            for (std::size_t i = 0; i < length; ++i) {
                EnterIndex(i);
                LeaveOnExit leave{*this};
                BeginRecord({});
                if (!HasField("Key")) Fail("a dictionary entry needs a \"Key\"");
                if (!HasField("Value")) Fail("a dictionary entry needs a \"Value\"");
                K key{};
                Field("Key", key);
                if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
                    EnterField("Key");
                    LeaveOnExit leaveKey{*this};
                    FailDuplicateEntry(EnumName(key));
                }
                seen.push_back(key);
                V value{};
                Field("Value", value);
                out[key] = std::move(value);
            }
            return;
        }
        for (const std::string& name : BeginDictionary(description.typeName)) {
            EnterField(name);
            LeaveOnExit leave{*this};
            const K key = static_cast<K>(EnumFromKey(description, name));
            V value{};
            Read(value);
            out[key] = std::move(value);
        }
    }

    template <class B, class D>
    void ReadPolymorphic(std::unique_ptr<B, D>& out) {
        static_assert(JsonPolymorphic<B>, "a polymorphic element needs a JsonSubtypesOf overload");
        const JsonSubtypes<B>& family = JsonSubtypesOf(static_cast<const B*>(nullptr));
        const SubtypeChoice choice = ChooseSubtype(family);
        std::unique_ptr<B> item = family.Create(choice.index);
        if (choice.readFields) family.ReadInto(choice.index, *this, *item);
        out = std::move(item);
    }

    template <class T>
    void ReadRecord(T& out) {
        if constexpr (NamedJsonRecord<T>)
            BeginRecord(JsonTypeName(static_cast<const T*>(nullptr)));
        else
            BeginRecord({});
        ReadJson(*this, out);
    }

    std::shared_ptr<const Document> document;
    std::string resource;
    std::vector<const nlohmann::json*> nodes; // nodes.back() is the current node
    std::vector<JsonPathSegment> path;        // one segment per node below the root
};

// The kinds a polymorphic base can be read as, by the full class names of "$type". The
// names of every family are known process-wide, so a name that belongs to another family
// is reported as not fitting rather than as unknown.
class JsonFamily {
public:
    struct Policy {
        bool baseIsAbstract = true;
        // The kind an element without "$type" is read as; none: "$type" is required.
        std::optional<std::size_t> untaggedKind;
        // Whether a JSON null element is the untagged kind with its initial values.
        bool nullIsUntagged = false;
    };

    JsonFamily(std::string baseTypeName, std::vector<std::string> typeNames, Policy policy);
    virtual ~JsonFamily() = default;
    JsonFamily(const JsonFamily&) = delete;
    JsonFamily& operator=(const JsonFamily&) = delete;

    const std::string& BaseTypeName() const { return baseTypeName; }
    const std::vector<std::string>& TypeNames() const { return typeNames; }
    const Policy& GetPolicy() const { return policy; }
    std::optional<std::size_t> IndexOf(std::string_view typeName) const;

    // The base type name of the family `typeName` belongs to, if any family has it.
    static std::optional<std::string> FamilyOf(std::string_view typeName);

private:
    std::string baseTypeName;
    std::vector<std::string> typeNames;
    Policy policy;
};

template <class Base>
class JsonSubtypes final : public JsonFamily {
public:
    struct Kind {
        std::string typeName;
        std::unique_ptr<Base> (*create)();
        void (*read)(JsonReader&, Base&);
    };

    // A kind named by its own JsonTypeName.
    template <class Derived>
    static Kind Of() {
        static_assert(std::is_base_of_v<Base, Derived>);
        static_assert(NamedJsonRecord<Derived> && JsonRecord<Derived>);
        return Kind{std::string(JsonTypeName(static_cast<const Derived*>(nullptr))),
                    []() -> std::unique_ptr<Base> { return std::make_unique<Derived>(); },
                    [](JsonReader& reader, Base& item) { reader.Read(static_cast<Derived&>(item)); }};
    }

    JsonSubtypes(std::string baseTypeName, std::vector<Kind> kinds_, Policy policy)
        : JsonFamily(std::move(baseTypeName), NamesOf(kinds_), policy), kinds(std::move(kinds_)) {}

    std::unique_ptr<Base> Create(std::size_t index) const { return kinds.at(index).create(); }
    void ReadInto(std::size_t index, JsonReader& reader, Base& item) const { kinds.at(index).read(reader, item); }

private:
    static std::vector<std::string> NamesOf(const std::vector<Kind>& kinds) {
        std::vector<std::string> names;
        for (const auto& k : kinds) names.push_back(k.typeName);
        return names;
    }

    std::vector<Kind> kinds;
};

} // namespace Tavrel::Core
