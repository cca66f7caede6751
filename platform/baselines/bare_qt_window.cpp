// The baseline of the start-up goal: a bare Qt program that opens a main window and closes it
// after VELMAR_AUTOCLOSE_MS milliseconds, as the workbench does with that variable.
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.show();
    const char* delay = std::getenv("VELMAR_AUTOCLOSE_MS");
    QTimer::singleShot(delay ? std::atoi(delay) : 1, &window, &QMainWindow::close);
    return application.exec();
}
