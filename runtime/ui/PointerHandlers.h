#pragma once
#include "runtime/ui/PointerEventData.h"

namespace rt {

// Interfaces a component implements to receive pointer events from the UI. The event system sends each
// event to every live component on the target object that implements its interface. For one press:
//   OnPointerDown                 to the nearest object (the hit or an ancestor) with a press handler
//                                 (down, up or click);
//   OnBeginDrag, OnDrag           to the nearest object with a drag handler, once the pointer has
//                                 moved the drag threshold (10 px) from where it was pressed;
//   OnPointerUp                   to the press target, when the finger lifts;
//   OnPointerClick                to the press target, after the release, when no drag began and the
//                                 finger lifted over the same target;
//   OnEndDrag                     to the drag target, after the release (so the release arrives first).
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
  // A control that follows the finger at once (a slider) drags from the first movement.
  virtual bool UsesDragThreshold() const { return true; }
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace rt
