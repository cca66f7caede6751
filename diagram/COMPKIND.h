// The component kinds that the view's input handling and the tools treat apart, named by
// their run-time class names: the test sk_is_kind_of follows the class records, so the editing
// code needs no header of those component families.
#pragma once

#include "platform/cobject.h"

#include <cstring>

inline constexpr const char* kBitmapCompClass = "SK_BitmapComp";
inline constexpr const char* kLineCompClass = "SK_LineComp";
inline constexpr const char* kLinkCompClass = "SK_LinkComp";
inline constexpr const char* kPinCompClass = "SK_PinComp";
inline constexpr const char* kSplineCompClass = "SK_SplineComp";
inline constexpr const char* kSymbolCompClass = "SK_SymbolComp";
inline constexpr const char* kSymbolTextCompClass = "SK_SymbolTextComp";
inline constexpr const char* kTextCompClass = "SK_TextComp";
inline constexpr const char* kVerticesCompClass = "SK_VerticesComp";

// True when the object's class, or one of its bases, has that run-time class name.
inline bool sk_is_kind_of(const CObject* object, const char* className)
{
    if (!object)
        return false;
    for (const CRuntimeClass* c = object->GetRuntimeClass(); c; c = c->m_pBaseClass)
        if (std::strcmp(c->m_lpszClassName, className) == 0)
            return true;
    return false;
}

// A component drawn along points, whose handles reshape its points: vertices, links, lines
// and splines.
inline bool sk_is_line_like(const CObject* object)
{
    return sk_is_kind_of(object, kVerticesCompClass) || sk_is_kind_of(object, kLinkCompClass) ||
           sk_is_kind_of(object, kLineCompClass) || sk_is_kind_of(object, kSplineCompClass);
}
