// SK_ComponentIdMap: the identifier each live component is registered under. Reading a diagram
// registers every component it makes, so the map is a flat table that adds no node per component.
#pragma once

#include "diagram/FLATMAP.h"

#include <cstdint>

class SK_Component;

struct SK_ComponentAddressHash
{
    // Components are 16-byte aligned, so the low bits of an address say nothing.
    std::uint64_t operator()(const SK_Component* component) const
    {
        return sk_spread_bits(reinterpret_cast<std::uintptr_t>(component) >> 4);
    }
};

using SK_ComponentIdMap = SK_FlatMap<const SK_Component*, int, SK_ComponentAddressHash>;
