// A second baseline: the bare window with one line of kana, so the CJK font that any Japanese
// window must load is counted on both sides of the comparison.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int /*argc*/, char** /*argv*/) {
  int qt_argc = 1;
  char program_name[] = "bare_qt_kana_window";
  char* qt_argv[] = {program_name, nullptr};
  QApplication application(qt_argc, qt_argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare_qt_kana_window"));
  window.resize(377, 528);
  QLabel label(QStringLiteral("たしざん１けた＋１けた"), &window);
  label.move(24, 120);
  window.show();
  return QApplication::exec();
}
