#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevolant"));
    QWidget bar(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    bar.setFixedSize(345, 24);
    bar.show();
    return QApplication::exec();
}
