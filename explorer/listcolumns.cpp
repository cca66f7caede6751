// The component list's column descriptors.
#include "explorer/listcolumns.h"

#include <utility>

CListVwColumn::CListVwColumn(int id_, const char* title, int width_, int visible_, int position_, int defaultPosition_)
    : id(id_), visible(visible_), width(width_), position(position_), defaultPosition(defaultPosition_)
{
    SetTitle(title);
}

void CListVwColumn::SetTitle(const char* title)
{
    m_hasTitle = title != nullptr;
    m_title = title ? title : "";
}

int CListVwColumnList::Add(int id, const char* title, int width, int visible, int position, int defaultPosition)
{
    if (!title || m_count >= kMaxColumns)
        return 0;
    m_columns[static_cast<std::size_t>(m_count++)] =
        std::make_unique<CListVwColumn>(id, title, width, visible, position, defaultPosition);
    return 1;
}

void CListVwColumnList::Clear()
{
    for (int i = 0; i < m_count; ++i)
        m_columns[static_cast<std::size_t>(i)].reset();
    m_count = 0;
}

CListVwColumn* CListVwColumnList::GetAt(int index) const
{
    return index >= 0 && index < m_count ? m_columns[static_cast<std::size_t>(index)].get() : nullptr;
}

CListVwColumn* CListVwColumnList::FindById(int id) const
{
    for (int i = 0; i < m_count; ++i)
        if (GetAt(i)->id == id)
            return GetAt(i);
    return nullptr;
}

CListVwColumn* CListVwColumnList::FindBySubItem(int subItem) const
{
    for (int i = 0; i < m_count; ++i)
        if (GetAt(i)->subItem == subItem)
            return GetAt(i);
    return nullptr;
}

int CListVwColumnList::SubItemOf(int id) const
{
    const CListVwColumn* column = FindById(id);
    return column ? column->subItem : -1;
}

int CListVwColumnList::IdAtSubItem(int subItem) const
{
    const CListVwColumn* column = subItem >= 0 ? FindBySubItem(subItem) : nullptr;
    return column ? column->id : -1;
}

template <typename Key>
void CListVwColumnList::ExchangeSort(Key key)
{
    for (int i = 0; i + 1 < m_count; ++i)
        for (int j = i + 1; j < m_count; ++j)
            if (key(*GetAt(j)) < key(*GetAt(i)))
                std::swap(m_columns[static_cast<std::size_t>(i)], m_columns[static_cast<std::size_t>(j)]);
}

void CListVwColumnList::SortByPosition()
{
    ExchangeSort([](const CListVwColumn& column) { return column.position; });
}

void CListVwColumnList::SortByDefaultPosition()
{
    ExchangeSort([](const CListVwColumn& column) { return column.defaultPosition; });
}

void CListVwColumnList::Move(int from, int to)
{
    if (!GetAt(from) || !GetAt(to))
        return;
    const int step = from < to ? 1 : -1;
    for (int i = from; i != to; i += step)
        std::swap(m_columns[static_cast<std::size_t>(i)], m_columns[static_cast<std::size_t>(i + step)]);
}
