// The baseline of the start-up goals: a plain Qt program that shows what the workbench's idle
// main window shows, made with the toolkit's own widgets and nothing else: a menu bar of four
// menus, a tool bar of 22 buttons and a combo box, a status bar, an MDI area with a start page of
// a label and three buttons, and four docks (an empty tree; a tab of a tree of about a hundred
// rows; four tabs of trees; a text pane). No settings, files or data are read.
// When VELMAR_TEST_REPORT names a file, the moment its event loop first runs after the window is
// shown is written there as the workbench's scripted user writes its "clock" step. It closes
// itself VELMAR_AUTOCLOSE_MS milliseconds after the window is first drawn: the workbench draws its
// main window before its own close (the same variable) takes it down, and a start measured to the
// window and exit must draw it on both sides.
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <initializer_list>

namespace {

// A small drawn icon, a different one for each number.
QIcon DrawnIcon(int number)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor::fromHsv((number * 37) % 360, 200, 120));
    painter.setBrush(QColor::fromHsv((number * 37) % 360, 120, 230));
    painter.drawRect(2 + number % 3, 2, 11 - number % 3, 12);
    painter.drawLine(4, 5 + number % 5, 12, 5 + number % 5);
    return QIcon(pixmap);
}

void AddMenu(QMenuBar& bar, const char* title, std::initializer_list<const char*> items)
{
    QMenu* menu = bar.addMenu(title);
    for (const char* item : items) {
        if (*item)
            menu->addAction(item);
        else
            menu->addSeparator();
    }
}

void AddMenus(QMainWindow& window)
{
    QMenuBar& bar = *window.menuBar();
    AddMenu(bar, "&File",
            {"New...\tCtrl+N", "New Template", "&Open...\tCtrl+O", "Open Template", "", "Recent File", "", "E&xit"});
    AddMenu(bar, "&View",
            {"&Toolbar", "&Status Bar", "Project E&xplorer\tAlt+0", "P&alette\tAlt+1", "&Properties Window\tAlt+2",
             "&Workbook Mode"});
    AddMenu(bar, "&Tools", {"Report &Editor", "Custom User Attributes", "&CustomTasks..."});
    bar.actions().at(2)->menu()->addMenu("&Options")->addAction("&Preferences...");
    AddMenu(bar, "&Help",
            {"&Contents\tF1", "&What's New?", "Show Cost &Basis", "&Documentation", "Start Page", "", "&Training",
             "Online Documentation", "Product &Support on the Web", "Knowledge Base", "", "&About..."});
}

void AddToolBar(QMainWindow& window)
{
    QToolBar* bar = window.addToolBar("Standard");
    bar->setIconSize(QSize(16, 16));
    // Groups of buttons between separators, as many as the workbench's tool bar shows.
    int number = 0;
    for (int group : {3, 1, 3, 2, 6, 4, 3}) {
        for (int i = 0; i < group; ++i, ++number)
            bar->addAction(DrawnIcon(number), "Button " + QString::number(number));
        bar->addSeparator();
    }
    auto* mode = new QComboBox;
    mode->addItems({"All components", "Process equipment", "Plant bulks", "Site development", "Buildings"});
    mode->setMinimumWidth(200);
    bar->addWidget(mode);
}

void AddStatusBar(QMainWindow& window)
{
    QStatusBar* status = window.statusBar();
    status->addWidget(new QLabel("Ready"), 1);
    for (const char* pane : {"CAP", "NUM", "SCRL"})
        status->addPermanentWidget(new QLabel(pane));
}

void AddStartPage(QMdiArea& area)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Plain Workbench"));
    for (const char* button : {"New Project", "Open Project", "Help"})
        layout->addWidget(new QPushButton(button));
    layout->addStretch();
    QMdiSubWindow* child = area.addSubWindow(page);
    child->setWindowTitle("Start Page");
    child->setWindowIcon(DrawnIcon(0));
    child->showMaximized();
}

QTreeWidget* Tree()
{
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    return tree;
}

// A tree of about a hundred rows in four levels, the first branches open, as the basis tree of
// the idle window lists it.
QTreeWidget* BasisTree()
{
    QTreeWidget* tree = Tree();
    const QIcon folder = DrawnIcon(1);
    const QIcon leaf = DrawnIcon(2);
    int number = 0;
    for (int top = 0; top < 3; ++top) {
        auto* topItem = new QTreeWidgetItem(tree, {"Basis section " + QString::number(top)});
        topItem->setIcon(0, folder);
        for (int middle = 0; middle < 6; ++middle) {
            auto* middleItem = new QTreeWidgetItem(topItem, {"Specification group " + QString::number(++number)});
            middleItem->setIcon(0, leaf);
            for (int low = 0; low < 5; ++low) {
                auto* lowItem = new QTreeWidgetItem(middleItem, {"Basis form " + QString::number(++number)});
                lowItem->setIcon(0, leaf);
            }
        }
    }
    tree->expandItem(tree->topLevelItem(0));
    tree->expandItem(tree->topLevelItem(0)->child(0));
    tree->setCurrentItem(tree->topLevelItem(0));
    return tree;
}

QDockWidget* AddDock(QMainWindow& window, const char* title, QWidget* content, Qt::DockWidgetArea area)
{
    auto* dock = new QDockWidget(title, &window);
    dock->setWidget(content);
    window.addDockWidget(area, dock);
    return dock;
}

void AddDocks(QMainWindow& window)
{
    QDockWidget* explorer = AddDock(window, "Project Explorer", Tree(), Qt::LeftDockWidgetArea);
    auto* basis = new QTabWidget;
    basis->addTab(BasisTree(), DrawnIcon(3), "Basis for Capital Costs");
    QDockWidget* basisDock = AddDock(window, "Basis", basis, Qt::LeftDockWidgetArea);
    window.splitDockWidget(explorer, basisDock, Qt::Vertical);

    auto* palette = new QTabWidget;
    for (const char* tab : {"Projects", "Libraries", "Templates", "Components"}) {
        QTreeWidget* tree = Tree();
        auto* folder = new QTreeWidgetItem(tree, {QString("/home/user/") + tab});
        folder->setIcon(0, DrawnIcon(4));
        new QTreeWidgetItem(folder, {"Sample"});
        tree->expandItem(folder);
        palette->addTab(tree, tab);
    }
    QDockWidget* paletteDock = AddDock(window, "Palette", palette, Qt::RightDockWidgetArea);
    QDockWidget* properties = AddDock(window, "Properties", new QTextBrowser, Qt::RightDockWidgetArea);
    window.splitDockWidget(paletteDock, properties, Qt::Horizontal);
}

// Closes the window the given milliseconds after it was first drawn.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(QMainWindow& window, int closeAfter) : m_window(window), m_closeAfter(closeAfter)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(m_closeAfter, &m_window, &QMainWindow::close);
        }
        return false;
    }

private:
    QMainWindow& m_window;
    int m_closeAfter;
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Plain Workbench - Main Window");
    AddMenus(window);
    AddToolBar(window);
    AddStatusBar(window);
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    AddStartPage(*area);
    AddDocks(window);
    // The size the workbench's main window first takes.
    window.resize(800, 600);
    const char* delay = std::getenv("VELMAR_AUTOCLOSE_MS");
    FirstPaintWatch watch(window, delay ? std::atoi(delay) : 1);
    window.show();

    const char* report = std::getenv("VELMAR_TEST_REPORT");
    QTimer::singleShot(0, &window, [report] {
        if (report) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::ofstream(report) << "clock\tidle\t"
                                  << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() << "\ndone\n";
        }
    });
    return application.exec();
}
