// The Linux program's entry: the application over the Qt backend, with the one window Form1.
#include <QApplication>
#include <QIcon>

#include "app/program_identity.h"
#include "platform/application.h"
#include "platform/qt/qt_backend.h"
#include "ui/unit1.h"

int main(int /*argc*/, char** /*argv*/) {
  // The program takes no command line: Qt sees only the program's name, so no option the user
  // types (-style, -platform, -reverse...) changes it.
  int qt_argc = 1;
  char program_name[] = "tallyfox2";
  char* qt_argv[] = {program_name, nullptr};
  QApplication qt_application(qt_argc, qt_argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tallyfox2.png")));
  // The desktop entry's name, which Qt gives the window as its Wayland app_id: the desktop
  // shows the entry's name and icon for the window. (On X11 the entry's StartupWMClass does.)
  QGuiApplication::setDesktopFileName(QStringLiteral("com.brindlewren.tallyfox2"));

  platform::qt::QtBackend backend;
  backend.SetIdentity(ThisProgram());
  platform::TApplication Application(backend);
  Application.Initialize();
  Application.CreateForm(Form1);
  return Application.Run();
}
