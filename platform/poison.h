// Memory that a pool of our own holds but has not handed out is marked unusable in builds with
// AddressSanitizer, so that touching it is reported as touching freed heap memory would be. In
// other builds marking costs nothing. VELMAR_ADDRESS_SANITIZER is defined in sanitized builds.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VELMAR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMAR_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef VELMAR_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

#ifdef VELMAR_ADDRESS_SANITIZER
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Marks bytes from address on as not to be touched until unpoisoned.
inline void PoisonMemory([[maybe_unused]] const volatile void* address, [[maybe_unused]] std::size_t bytes)
{
#ifdef VELMAR_ADDRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(address, bytes);
#endif
}

inline void UnpoisonMemory([[maybe_unused]] const volatile void* address, [[maybe_unused]] std::size_t bytes)
{
#ifdef VELMAR_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(address, bytes);
#endif
}

} // namespace platform
