// The baseline for the Linux program's start-up: an empty Qt Widgets window of the same client
// size, built with the same compiler and flags.
#include <QApplication>
#include <QWidget>

int main(int /*argc*/, char** /*argv*/) {
  int qt_argc = 1;
  char program_name[] = "bare_qt_window";
  char* qt_argv[] = {program_name, nullptr};
  QApplication application(qt_argc, qt_argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare_qt_window"));
  window.resize(377, 528);
  window.show();
  return QApplication::exec();
}
