/*
 * Lets tests check lifecycle order by comparing strings; the log is borrowed and has to outlive
 * the component, whose destroy call still writes to it.
 */
#pragma once
#include <string>
#include <vector>

#include "runtime/core/Runtime.h"

// A component that writes every lifecycle call it gets into a shared log.
class Recorder : public rt::Component {
 public:
  explicit Recorder(std::vector<std::string>* log, std::string tag = "") : log_(log), tag_(std::move(tag)) {}
  // An empty tag gives plain entries such as "create"; the tag "a" gives "a.create".
  std::string Tag() const { return tag_.empty() ? "" : tag_ + "."; }

 protected:
  void OnCreate() override { Write("create"); }
  void OnEnable() override { Write("enable"); }
  void OnStart() override { Write("start"); }
  void OnUpdate() override { Write("update"); }
  void OnLateUpdate() override { Write("late"); }
  void OnDisable() override { Write("disable"); }
  void OnDestroy() override { Write("destroy"); }
  void Write(const std::string& what) { log_->push_back(Tag() + what); }

  std::vector<std::string>* log_;
  std::string tag_;
};
