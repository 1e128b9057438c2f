// A set of enumeration values kept in one small integer, as the platform's set types are.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace shelltree {

// Bit n stands for the enumerator of value n, so the values put in must lie between 0 and one
// below the width of Bits: 0 to 7 for the default byte.
template <typename E, typename Bits = std::uint8_t> class TSet {
    static_assert(std::is_enum_v<E>);

public:
    using Element = E;
    using Storage = Bits;

    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E item : items)
            Include(item);
    }

    // Takes the bits as they are, without checking that each one names an enumerator, so ToBits
    // gives the same number back.
    static constexpr TSet FromBits(Bits bits) {
        TSet set;
        set.FBits = bits;
        return set;
    }
    constexpr Bits ToBits() const { return FBits; }

    constexpr bool Contains(E item) const { return (FBits & Bit(item)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet& Include(E item) {
        FBits = static_cast<Bits>(FBits | Bit(item));
        return *this;
    }
    constexpr TSet& Exclude(E item) {
        FBits = static_cast<Bits>(FBits & ~Bit(item));
        return *this;
    }

    constexpr TSet operator+(TSet other) const { return FromBits(FBits | other.FBits); }
    constexpr TSet operator-(TSet other) const { return FromBits(FBits & ~other.FBits); }
    constexpr TSet operator*(TSet other) const { return FromBits(FBits & other.FBits); }
    friend constexpr bool operator==(TSet, TSet) = default;

private:
    // An enumerator of value 3 gives 1 << 3 = 8, so a set of the values 0 and 3 is stored as 1 | 8
    // = 9.
    static constexpr Bits Bit(E item) {
        return static_cast<Bits>(Bits{1} << static_cast<int>(item));
    }

    Bits FBits = 0;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
