#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Sondrix");
    QMainWindow window;
    window.setWindowTitle("Sondrix");
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
