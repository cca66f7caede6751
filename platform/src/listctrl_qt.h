// The platform's private side of the list control: the items in a table model of our own, shown
// by a tree view without branches, and the header over its columns.
#pragma once

#include "platform/listctrl.h"
#include "platform/src/controls_qt.h"

#include <QtCore/QAbstractTableModel>
#include <QtWidgets/QTreeView>

#include <memory>
#include <vector>

namespace platform {

struct ListColumn
{
    QString heading;
    int format = LVCFMT_LEFT;   // LVCFMT_ alignment, or HDF_ bits set through the header
    int image = -1;
    LPARAM data = 0;
};

struct ListRow
{
    std::vector<QString> texts;   // one per column; missing ones are empty
    int image = 0;
    UINT state = 0;               // LVIS_CUT, LVIS_DROPHILITED and the state image index
    LPARAM data = 0;
};

class ListModel : public QAbstractTableModel
{
public:
    ListModel(HWND list, QObject* parent) : QAbstractTableModel(parent), m_list(list) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of a cell: the row's own, or (owner data) what the parent answers.
    QString Text(int row, int column) const;
    int Image(int row) const;

    void InsertRow(int row, ListRow item);
    void RemoveRow(int row);
    void Clear();
    void SetOwnerDataCount(int count);
    void InsertColumn(int column, ListColumn heading);
    void RemoveColumn(int column);
    void RowChanged(int row);
    void AllChanged();
    // Puts the rows into the order of the permutation (order[i] is the old index of row i).
    void Reorder(const std::vector<int>& order);

    std::vector<ListRow> rows;
    std::vector<ListColumn> columns;
    int ownerDataCount = 0;
    bool ownerData = false;
    bool checkBoxes = false;
    CImageList* smallImages = nullptr;
    CImageList* headerImages = nullptr;

private:
    HWND m_list;
};

// The list's widget: notifies the parent of clicks, keys, drags and state changes.
class ListView : public QTreeView
{
public:
    explicit ListView(QWidget* parent);
    ~ListView() override;

    ListModel* Model() const { return m_model; }
    void Attach(HWND list);
    LRESULT Notify(UINT code, NMHDR& hdr);

    std::unique_ptr<CHeaderCtrl> header;
    int selectionMark = -1;
    DWORD extendedStyle = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void NotifyActivate(UINT code, const QPoint& at);
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void OnHeaderClicked(int section);

    HWND m_list = nullptr;
    ListModel* m_model = nullptr;
};

ListView* ListViewOf(const CWnd& wnd);
// The state bits of a row a list shows now (selection and focus included).
UINT ListRowState(const ListView& view, int row);

} // namespace platform
