/*
 * Implements the test components and assets and declares their fields and operations to the
 * content system, which is how JSON can name them. The lifecycle methods do little more than
 * append a line to the Journal, so a test can compare the order of calls with an expected list.
 * The Validate methods and the text loader also provide failures on demand, each with a message in
 * `error`.
 */
#include "tests/content/TestTypes.h"

#include <fstream>
#include <set>
#include <sstream>
#include <typeindex>

#include "runtime/core/SceneObject.h"
#include "runtime/core/TypeNames.h"

namespace contenttest {

// Built on the first call and shared by the whole process, so a test that compares it has to clear
// it beforehand.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Zero is allowed. `error` is written only when the result is false.
bool TestSettings::Validate(std::string& error) const {
  if (limit >= 0) return true;
  error = "limit must not be negative";
  return false;
}

void Probe::OnEdit() {
  ++edits;
  Journal().push_back("edit " + Object().Name());
}
void Probe::OnCreate() {
  Journal().push_back("create " + Object().Name());
}
void Probe::OnEnable() {
  Journal().push_back("enable " + Object().Name());
}
void Probe::OnStart() {
  // Includes `count` to show which value the field has at start, after the caller had a chance to
  // change it.
  Journal().push_back("start " + Object().Name() + " count " + std::to_string(count));
}

bool TestRegistry::Validate(std::string& error) const {
  std::set<std::type_index> seen;
  // Compares the dynamic types of the assets, so two TestSettings clash even if they come from
  // different files. Null entries are skipped, which also keeps typeid from being applied to a
  // null pointer. The first repeat ends the search: with types A, B, A the message names entry 2.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] && !seen.insert(typeid(*list[i])).second) {
      error = "entry " + std::to_string(i) + " ('" + list[i]->Path() + "') is a second " +
              rt::TypeNameOf(typeid(*list[i]));
      return false;
    }
  return true;
}

void TestRegistry::OnCreate() {
  Journal().push_back("create registry");
}

RT_ASSET(TestSettings) {
  f.Field("speed", &TestSettings::speed);
  f.Field("limit", &TestSettings::limit);
  f.Field("names", &TestSettings::names);
  f.Field("next", &TestSettings::next);
}

RT_ASSET(OtherSettings) {
  f.Field("value", &OtherSettings::value);
}

RT_ASSET(TextAsset) {}
RT_ASSET_LOADER(TextAsset, ".txt") {
  std::ifstream in(fullPath);
  std::stringstream text;
  text << in.rdbuf();
  // True only if the text begins with "broken"; the word further on does no harm. An empty file
  // gives an asset with empty text.
  if (text.str().rfind("broken", 0) == 0) {
    error = "the text says it is broken";
    return nullptr;
  }
  auto asset = std::make_unique<TextAsset>();
  asset->text = text.str();
  return asset;
}

// The names are the keys used in the data. `pokes`, `edits` and `said` are not declared, so data
// cannot set them; they change only through calls. The operations are what a listener's "call" can
// name.
RT_COMPONENT(Probe) {
  f.Field("flag", &Probe::flag);
  f.Field("count", &Probe::count);
  f.Field("speed", &Probe::speed);
  f.Field("precise", &Probe::precise);
  f.Field("label", &Probe::label);
  f.Field("v2", &Probe::v2);
  f.Field("v3", &Probe::v3);
  f.Field("colour", &Probe::colour);
  f.Field("mask", &Probe::mask);
  f.Field("mood", &Probe::mood);
  f.Field("numbers", &Probe::numbers);
  f.Field("switches", &Probe::switches);
  f.Field("words", &Probe::words);
  f.Field("waypoint", &Probe::waypoint);
  f.Field("route", &Probe::route);
  f.Field("settings", &Probe::settings);
  f.Field("effect", &Probe::effect);
  f.Field("target", &Probe::target);
  f.Field("partner", &Probe::partner);
  f.Field("targets", &Probe::targets);
  f.Field("onHit", &Probe::onHit);
  f.Field("onToggle", &Probe::onToggle);
  f.Operation("Poke", &Probe::Poke);
  f.Operation("SetCount", &Probe::SetCount);
  f.Operation("Say", &Probe::Say);
  f.Operation("SetMood", &Probe::SetMood);
}

RT_COMPONENT(SpecialProbe) {
  // Takes over Probe's fields and lets data address this component as "Probe".
  f.Base<Probe>();
  f.Field("extra", &SpecialProbe::extra);
}

RT_COMPONENT(TestRegistry) {
  f.Field("list", &TestRegistry::list);
}

}  // namespace contenttest
