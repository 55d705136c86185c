#pragma once
// Small components and assets for the content tests, declared to data in TestTypes.cpp.
#include <string>
#include <vector>

#include "runtime/content/Reflect.h"
#include "runtime/content/SettingsAsset.h"
#include "runtime/content/Template.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Types.h"

namespace contenttest {

// What the lifecycle calls did, in order ("edit Bomb", "create Bomb", "enable Bomb", "start Bomb").
std::vector<std::string>& Journal();

enum class Mood { Calm, Angry };
RT_ENUM_NAMES(Mood, "Calm", "Angry")

struct Waypoint {
  rt::Vec3 at{0};
  float wait = 0;
};
RT_RECORD(Waypoint) {
  f.Field("at", &Waypoint::at);
  f.Field("wait", &Waypoint::wait);
}

class TestSettings : public rt::SettingsAsset {
 public:
  float speed = 4;
  int limit = 3;
  std::vector<std::string> names;
  TestSettings* next = nullptr;
  bool Validate(std::string& error) const override;
};

class OtherSettings : public rt::SettingsAsset {
 public:
  int value = 0;
};

// A plain text file read by a loader registered for ".txt".
class TextAsset : public rt::Asset {
 public:
  std::string text;
};

// One field of every kind data can give.
class Probe : public rt::Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 1;
  double precise = 0;
  std::string label;
  rt::Vec2 v2{0};
  rt::Vec3 v3{0};
  rt::Vec4 colour{1};
  rt::LayerSet mask;
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  std::vector<bool> switches;
  std::vector<std::string> words;
  Waypoint waypoint;
  std::vector<Waypoint> route;
  TestSettings* settings = nullptr;
  rt::Template* effect = nullptr;
  rt::Ref<rt::SceneObject> target;
  rt::Ref<Probe> partner;
  std::vector<rt::Ref<rt::SceneObject>> targets;
  rt::BoundEvent<> onHit;
  rt::BoundEvent<bool> onToggle;

  int pokes = 0;
  int edits = 0;
  std::string said;
  void Poke() { ++pokes; }
  void SetCount(int c) { count = c; }
  void Say(std::string s) { said += s; }
  void SetMood(Mood m) { mood = m; }

 protected:
  void OnEdit() override;
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
};

// Builds on Probe's declaration; data calls it a Probe as well.
class SpecialProbe : public Probe {
 public:
  float extra = 0;
};

// Like the game's registry of settings assets: created before everything else, and it refuses a list
// that names one asset type twice.
class TestRegistry : public rt::Component {
 public:
  std::vector<rt::SettingsAsset*> list;
  int CreationOrder() const override { return -1000; }
  bool Validate(std::string& error) const override;

 protected:
  void OnCreate() override;
};

}  // namespace contenttest
