// The baseline of the start-up benchmark: an empty Qt Widgets window of the program's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(482, 563);
    window.setWindowTitle("empty");
    window.show();
    return QApplication::exec();
}
