// The 64-bit FNV-1a hash: stable across processes, builds and machines, so it can name files and
// fingerprint records that another run reads again.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

constexpr std::uint64_t kFnv1aOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnv1aPrime = 1099511628211ull;

// One step: the value (a byte, or a wider value a caller folds in whole) mixed into the hash.
constexpr std::uint64_t Fnv1aMix(std::uint64_t hash, std::uint64_t value)
{
    return (hash ^ value) * kFnv1aPrime;
}

// The bytes hashed from `start` (the standard offset unless a caller chains or seeds the hash).
constexpr std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t start = kFnv1aOffset)
{
    std::uint64_t hash = start;
    for (const char c : bytes)
        hash = Fnv1aMix(hash, static_cast<unsigned char>(c));
    return hash;
}

} // namespace platform
