/*
 * Resolves the comctl32 functions by name once, then registers the standard control classes, so a
 * caller gets either the complete set or Loaded() false.
 */
#include "platform/win32/win32_common_controls.h"

namespace platform::win32 {

const CommonControls& CommonControls::Get() {
  static const CommonControls controls;
  return controls;
}

CommonControls::CommonControls() : library_(SystemLibrary::SideBySideAssembly(L"comctl32.dll")) {
  const auto init = library_.Function<decltype(&InitCommonControlsEx)>("InitCommonControlsEx");
  set_window_subclass = library_.Function<decltype(&SetWindowSubclass)>("SetWindowSubclass");
  remove_window_subclass =
      library_.Function<decltype(&RemoveWindowSubclass)>("RemoveWindowSubclass");
  def_subclass_proc = library_.Function<decltype(&DefSubclassProc)>("DefSubclassProc");
  // One missing function ends it here with loaded_ still false, although pointers already found
  // stay set, so a non-null pointer alone proves nothing.
  if (!init || !set_window_subclass || !remove_window_subclass || !def_subclass_proc) return;
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES};
  loaded_ = init(&classes) != FALSE;
}

}  // namespace platform::win32
