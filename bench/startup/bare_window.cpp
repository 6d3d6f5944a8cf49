// The peer of the start-up benchmark: a bare Qt program that opens one empty
// window the way the launcher does (hidden until a first frame is drawn
// offscreen), reports it and closes.
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <iostream>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Kestalon"));
  window.setGeometry(10, 10, 1280, 720);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget;
  layout->addWidget(content);
  QTimer::singleShot(0, &window, [&] {
    QPixmap frame(content->size());
    content->render(&frame);
    window.show();
    QTimer::singleShot(0, &window, [&] {
      std::cout << "first frame: window" << std::endl;
      window.close();
    });
  });
  return QApplication::exec();
}
