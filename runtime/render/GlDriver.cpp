#include "runtime/render/GlDriver.h"

#if defined(__SANITIZE_ADDRESS__)
#define RT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RT_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef RT_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>
#endif

namespace rt {

void KeepGlDriverLoaded() {
#ifdef RT_ADDRESS_SANITIZER
  std::vector<std::string> driver;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        for (std::string_view part : {"/dri/", "libgallium", "_mesa.so", "libglapi", "libLLVM"})
          if (name.find(part) != std::string_view::npos) {
            static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            break;
          }
        return 0;
      },
      &driver);
  // Opened again outside the iteration: RTLD_NOLOAD takes only what is already there, and
  // RTLD_NODELETE keeps it mapped past every later dlclose.
  for (const std::string& name : driver) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace rt
