// The column descriptors of the component list: what each column means (its id), its title,
// width, visibility and place in the order of display, and the subitem it has while shown.
#pragma once

#include "platform/cstring.h"

#include <array>
#include <memory>

class CListVwColumn
{
public:
    CListVwColumn(int id, const char* title, int width, int visible, int position, int defaultPosition);

    const CString& GetTitle() const { return m_title; }
    bool HasTitle() const { return m_hasTitle; }
    // No text clears the title.
    void SetTitle(const char* title);

    int id;
    int visible;
    int width;
    int subItem = -1;   // -1 while the column is not shown
    int position;
    int defaultPosition;

private:
    CString m_title;
    bool m_hasTitle = false;
};

class CListVwColumnList
{
public:
    static constexpr int kMaxColumns = 200;

    // Refused (0) without a title or when full.
    int Add(int id, const char* title, int width, int visible, int position, int defaultPosition);
    void Clear();
    int GetCount() const { return m_count; }
    CListVwColumn* GetAt(int index) const;
    CListVwColumn* FindById(int id) const;
    CListVwColumn* FindBySubItem(int subItem) const;
    int SubItemOf(int id) const;
    int IdAtSubItem(int subItem) const;
    // Exchange sorts, not stable: equal keys may change their relative order.
    void SortByPosition();
    void SortByDefaultPosition();
    // Moves the descriptor at from to index to (others shift), for the settings dialog.
    void Move(int from, int to);

private:
    template <typename Key>
    void ExchangeSort(Key key);

    std::array<std::unique_ptr<CListVwColumn>, kMaxColumns> m_columns;
    int m_count = 0;
};
