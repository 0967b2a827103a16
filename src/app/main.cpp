#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dorvane");
    QMainWindow window;
    window.setObjectName("DORVAN1");
    window.setWindowTitle("Dorvane: UNTITLED.DNF");
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
