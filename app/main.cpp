#include "app/Options.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "runtime/content/ContentCheck.h"

int main(int argc, char** argv) {
  gridblast::Options options;
  if (auto exit = gridblast::ParseOptions(argc, argv, options)) return *exit;
  if (!gridblast::ApplyGlobalOptions(options)) return 1;
  if (options.checkContent) return rt::RunContentCheck(options.checkContentDir);
  gridblast::Session session(options);
  if (!session.Start()) return 1;
  return session.Run();
}
