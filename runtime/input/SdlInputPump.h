#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "runtime/input/InputEvent.h"

namespace rt {

// Drains SDL's event queue and turns it into input events: the left mouse button is finger 0, touch
// fingers take the lowest free finger number, positions are drawable pixels from the top-left; the
// window's focus changes are input events too, so that recordings hold them. Only window-level events
// that are not input (quit, resize) come back separately.
class SdlInputPump {
 public:
  struct WindowNews {
    bool quit = false;
    bool resized = false;
    int width = 0;  // window units (Window::OnResized takes these)
    int height = 0;
  };

  SdlInputPump();
  ~SdlInputPump();
  SdlInputPump(const SdlInputPump&) = delete;
  SdlInputPump& operator=(const SdlInputPump&) = delete;

  // Appends this frame's events to `out`.
  WindowNews Poll(std::vector<InputEvent>& out);

 private:
  int FingerFor(std::int64_t touchFinger, bool pressing);
  bool FingerTaken(int finger) const;
  void OpenController(int deviceIndex);
  void CloseController(int instanceId);

  std::map<std::int64_t, int> touchFingers_;  // SDL finger id -> our finger number
  bool mouseDown_ = false;
  std::vector<void*> controllers_;
  bool controllerSubsystem_ = false;
};

}  // namespace rt
