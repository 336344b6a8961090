#pragma once
// EnumName: an enumeration's texts as one table of {value, text} rows, read both ways. Each
// enumeration that has texts keeps its table beside its ToString; a value the table lacks reads as
// the fallback that ToString passes, and a text the table lacks parses as nothing.
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

template <class E>
struct EnumName {
    E value;
    std::string_view text;
};

template <class E, std::size_t N>
constexpr std::string_view NameIn(const EnumName<E> (&table)[N], E value, std::string_view fallback) {
    for (const auto& row : table)
        if (row.value == value) return row.text;
    return fallback;
}

template <class E, std::size_t N>
constexpr std::optional<E> ValueIn(const EnumName<E> (&table)[N], std::string_view text) {
    for (const auto& row : table)
        if (row.text == text) return row.value;
    return std::nullopt;
}

}  // namespace engine
