#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Tavrel::Core {

// Name <-> value table of one enumeration. The data files write enumerators by these names
// (case-sensitive) or by their integer values, so the tables are part of the file formats.
struct EnumEntry {
    std::string_view name;
    std::int32_t value;
};

struct EnumDescription {
    std::string_view typeName; // "CandyColor", used in messages
    std::span<const EnumEntry> entries;

    std::optional<std::int32_t> ValueOf(std::string_view name) const {
        for (const auto& e : entries)
            if (e.name == name) return e.value;
        return std::nullopt;
    }
    const EnumEntry* Find(std::int32_t value) const {
        for (const auto& e : entries)
            if (e.value == value) return &e;
        return nullptr;
    }
};

// An enumeration is described by an overload `EnumDescription DescribeEnum(const E*)` in
// its own namespace, found by argument-dependent lookup.
template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(const E* tag) {
    { DescribeEnum(tag) } -> std::convertible_to<EnumDescription>;
};

template <DescribedEnum E>
EnumDescription EnumDescriptionOf() {
    return DescribeEnum(static_cast<const E*>(nullptr));
}

// The enumerator's name, or an empty view for a value the table doesn't list.
template <DescribedEnum E>
std::string_view EnumName(E value) {
    const auto* e = EnumDescriptionOf<E>().Find(static_cast<std::int32_t>(value));
    return e ? e->name : std::string_view{};
}

template <DescribedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    if (auto v = EnumDescriptionOf<E>().ValueOf(name)) return static_cast<E>(*v);
    return std::nullopt;
}

// Every enumerator, in table (= declaration) order.
template <DescribedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& e : EnumDescriptionOf<E>().entries) values.push_back(static_cast<E>(e.value));
    return values;
}

} // namespace Tavrel::Core
