/*
 * Times Qt's own item model and tree widget doing bulk work. Each function builds its model or
 * widget locally and returns the elapsed seconds before destroying it, so teardown is not counted.
 * No event loop runs here, so repaints posted for later are not counted either. The tree test
 * needs a running QApplication.
 */
#include "platform/baselines/plainqt.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QTreeWidget>

#include <chrono>

namespace plainqt {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<QIcon> Icons(int count)
{
    std::vector<QIcon> icons;
    for (int i = 0; i < count; ++i) {
        QPixmap pixmap(16, 16);
        // Hues must stay below 360, so count can be at most 26 (25 * 14 = 350).
        pixmap.fill(QColor::fromHsv(i * 14, 200, 200));
        icons.emplace_back(pixmap);
    }
    return icons;
}

} // namespace

double TimeStandardModelFill(int rows, int columns)
{
    const auto start = Clock::now();
    // Sized up front, so the loop only sets items and inserts no rows; the model owns and frees
    // them.
    QStandardItemModel model(rows, columns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            model.setItem(row, column, new QStandardItem(QString::number(rows - row)));
    return SecondsSince(start);
}

// imageCount must be at least 7, as icons up to index 6 are used, and areas at least 1 unless
// texts is empty.
TreeSeconds TimeTreeWidget(const std::vector<std::string>& texts, int areas, int imageCount)
{
    const std::vector<QIcon> icons = Icons(imageCount);
    QTreeWidget tree;
    tree.resize(280, 580);
    tree.setHeaderHidden(true);
    tree.setIconSize(QSize(16, 16));
    tree.setUniformRowHeights(true);   // one-line items, as the explorer's tree has
    tree.show();
    TreeSeconds seconds;
    auto start = Clock::now();
    auto* root = new QTreeWidgetItem(&tree, QStringList(QStringLiteral("Bench - Project View")));
    root->setIcon(0, icons[1]);
    auto* source = new QTreeWidgetItem(root, QStringList(QStringLiteral("Main Project")));
    source->setIcon(0, icons[2]);
    std::vector<QTreeWidgetItem*> areaItems;
    for (int a = 0; a < areas; ++a) {
        areaItems.push_back(new QTreeWidgetItem(source, QStringList(QStringLiteral("Area %1").arg(a))));
        areaItems.back()->setIcon(0, icons[4]);
    }
    // Borrowed pointers, in the order of texts, for the update pass; the tree owns the items.
    std::vector<QTreeWidgetItem*> items;
    items.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Made whole before it joins its area, as a careful filler does.
        auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(texts[i])));
        item->setIcon(0, icons[6]);
        // With 3 areas, item 4 goes to area 1 (4 % 3).
        areaItems[i % areas]->addChild(item);
        items.push_back(item);
    }
    tree.expandAll();
    // Scrolling makes the view carry out pending layout within the timed part; without items it
    // targets the source node.
    tree.scrollToItem(items.empty() ? source : items.back());
    seconds.add = SecondsSince(start);
    start = Clock::now();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        items[i]->setText(0, QString::fromStdString(texts[i] + " (evaluated)"));
        items[i]->setIcon(0, icons[6]);
    }
    seconds.update = SecondsSince(start);
    return seconds;
}

} // namespace plainqt
