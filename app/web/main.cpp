// The browser program's entry: the application over the web backend, with the one window Form1,
// its layouts compiled in and the page's style. Everything lives for as long as the page: the
// event loop is the browser's, and RunEventLoop hands the thread back to it.
#include <string>
#include <string_view>

#include "app/program_identity.h"
#include "app/web/web_style_data.h"
#include "platform/application.h"
#include "platform/desktop_style.h"
#include "platform/fatal_error.h"
#include "platform/web/web_backend.h"
#include "ui/embedded_layout.h"
#include "ui/unit1.h"

int main() {
  // Read as the desktop programs read theirs: damaged style data ends the start-up in the error
  // box, naming it.
  const platform::DesktopStyleResult style =
      platform::ReadStyleResource("WEBSTYLE", std::string(kWebStyleJson));
  static platform::web::WebBackend backend(
      [](std::string_view name) { return EmbeddedLayout(name); },
      style.Style.value_or(platform::DesktopStyle{}));
  backend.SetIdentity(ThisProgram());
  if (!style.Style) {
    backend.ShowFatalError(platform::ComposeFatalError(ThisProgram().name, style.Error));
    return 1;
  }
  static platform::TApplication Application(backend);
  Application.Initialize();
  Application.CreateForm(Form1);
  return Application.Run();
}
