/*
 * Hands raw bytes to the atomic writer with their length, so zero bytes are kept.
 */
#include "palettes/replacingfile.h"

#include <string_view>

bool ReplacingFile::Write(const void* bytes, std::size_t size)
{
    return m_writer.Write(std::string_view(static_cast<const char*>(bytes), size));
}
