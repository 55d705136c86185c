/*
 * Checks a scene file and, if it is accepted, plays it headless in a session of its own, then
 * resets the analytics and settings state that outlives the session; a broken promise on the way
 * ends the process through Broken.
 */
#include "fuzz/PlayScene.h"

#include "app/Options.h"
#include "app/Session.h"
#include "fuzz/FuzzSupport.h"
#include "runtime/analytics/Analytics.h"
#include "runtime/content/ErrorList.h"
#include "runtime/content/SceneLoader.h"
#include "runtime/storage/StoredSettings.h"

namespace fuzz {

void CheckAndPlay(const std::filesystem::path& sceneFile, long frames) {
  rt::ErrorList errors;
  auto build = rt::SceneLoader::PrepareFile(sceneFile.string(), errors);
  if (!build) {
    if (errors.Empty()) Broken("a refused scene gave no error line");
    for (auto& line : errors.Lines())
      if (line.empty() || line.find('\n') != std::string::npos)
        Broken("an error is not one line: '" + line + "'");
    return;
  }
  gridblast::Options options;
  options.headless = true;
  options.scene = sceneFile.string();
  options.frames = frames;
  // Fixed, so that replaying a saved input uses the same seed.
  options.seed = 1;
  options.dataDir = (ScratchDir() / "data").string();
  {
    // The inner block destroys the session before the sinks and the store are reset below.
    gridblast::Session session(options);
    if (!session.Start()) Broken("a scene that passed the check did not load");
    session.Run();
  }
  // Each session opens the store and the analytics file again; the next one starts clean.
  rt::Analytics::Instance().ClearSinks();
  rt::StoredSettings::UseInMemory();
}

}  // namespace fuzz
