// The blocks that hold records' slot lines and slot places, and an array over them.
//
// A project of many objects holds a record or two per object, each a block of a few hundred bytes
// to a few kilobytes. From the heap, blocks of that size take the allocator's slow path for large
// blocks, and every new page under them costs a fault of its own. These blocks come instead from
// slabs of huge pages (see huge_pages.h), in sizes a quarter of a power of two apart; a block given
// back waits in a list of its size for the next block of that size. The slabs are kept for the
// life of the process: the store's memory stays at the most its records held at once, ready for
// the next file, as the heap's would.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

namespace objfile {

// A block of at least bytes (more than 0), and in *granted the bytes it holds. Thread-safe.
void* TakeRecordBlock(std::size_t bytes, std::size_t* granted);
// Gives back a block of TakeRecordBlock, named by the size granted.
void GiveBackRecordBlock(void* block, std::size_t granted) noexcept;

// A growable array of plain values in a record block: a pointer and two 32-bit counts, so that a
// record stays small. It holds at most 2^32 - 1 values.
template <typename T>
class RecordArray
{
    static_assert(std::is_trivially_copyable_v<T>);

public:
    RecordArray() = default;
    RecordArray(const RecordArray& other) { Assign(other.data(), other.size()); }
    RecordArray(RecordArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)) {}
    RecordArray& operator=(const RecordArray& other)
    {
        if (this != &other)
            Assign(other.data(), other.size());
        return *this;
    }
    RecordArray& operator=(RecordArray&& other) noexcept
    {
        RecordArray taken(std::move(other));
        Swap(taken);
        return *this;
    }
    ~RecordArray() { Free(); }

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }

    void reserve(std::size_t count)
    {
        if (count > m_capacity)
            MoveTo(count);
    }
    // New values past the old size are left as they were: the caller writes them.
    void resize(std::size_t count)
    {
        MakeRoom(count);
        m_size = static_cast<std::uint32_t>(count);
    }
    void push_back(const T& value)
    {
        MakeRoom(std::size_t{m_size} + 1);
        m_data[m_size++] = value;
    }
    void append(const T* values, std::size_t count)
    {
        MakeRoom(std::size_t{m_size} + count);
        if (count)
            std::memcpy(m_data + m_size, values, count * sizeof(T));
        m_size += static_cast<std::uint32_t>(count);
    }
    void Assign(const T* values, std::size_t count)
    {
        m_size = 0;
        if (count > m_capacity) {
            Free();
            MoveTo(count);
        }
        append(values, count);
    }
    void erase(std::size_t position)
    {
        std::memmove(m_data + position, m_data + position + 1, (m_size - position - 1) * sizeof(T));
        --m_size;
    }
    void Swap(RecordArray& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    static constexpr std::size_t kMostValues = std::numeric_limits<std::uint32_t>::max();

    // Room for count values, at least doubling what there is, so that growing one at a time moves
    // each value a bounded number of times.
    void MakeRoom(std::size_t count)
    {
        if (count <= m_capacity)
            return;
        MoveTo(std::min(std::max(count, std::size_t{m_capacity} * 2), kMostValues));
    }
    void MoveTo(std::size_t count)
    {
        if (count > kMostValues)
            throw std::length_error("a record array holds at most 2^32 - 1 values");
        std::size_t granted = 0;
        T* data = static_cast<T*>(TakeRecordBlock(count * sizeof(T), &granted));
        if (m_size)
            std::memcpy(data, m_data, m_size * sizeof(T));
        Free();
        m_data = data;
        m_capacity = static_cast<std::uint32_t>(std::min(granted / sizeof(T), kMostValues));
    }
    void Free()
    {
        if (m_data)
            GiveBackRecordBlock(m_data, std::size_t{m_capacity} * sizeof(T));
        m_data = nullptr;
        m_capacity = 0;
    }

    T* m_data = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
};

} // namespace objfile
