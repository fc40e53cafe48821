// The Windows program's entry: the application on the Win32 backend, with the one form.
#include <windows.h>

#include "app/program_identity.h"
#include "platform/application.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_system_library.h"
#include "ui/unit1.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*command_line*/,
                   int /*show*/) {
  // Before anything can load a DLL: none from the program's folder (often Downloads).
  platform::win32::RestrictDllSearchToSystemDirectory();
  platform::win32::Win32Backend backend;
  backend.SetIdentity(ThisProgram());
  platform::TApplication Application(backend);
  Application.Initialize();
  Application.CreateForm(Form1);
  return Application.Run();
}
