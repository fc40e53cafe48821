// Owns one reference to a COM object and releases it when it goes.
#pragma once

#include <unknwn.h>

#include <memory>

namespace platform::win32 {

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};

template <class Interface>
using UniqueCom = std::unique_ptr<Interface, ComRelease>;

}  // namespace platform::win32
