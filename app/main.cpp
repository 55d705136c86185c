#include "app/Options.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "runtime/content/ContentCheck.h"

int main(int argc, char** argv) {
  gridblast::Options options;
  if (auto exit = gridblast::ParseOptions(argc, argv, options)) return *exit;
  if (!gridblast::ApplyGlobalOptions(options)) return 1;
  if (options.checkContent) return rt::RunContentCheck(options.checkContentDir);
  // Not a local: in a browser the frames run after main has handed control back to the page (Run
  // does not return there), and leaving main must not destroy the session they play.
  auto* session = new gridblast::Session(options);
  int code = session->Start() ? session->Run() : 1;
  delete session;
  return code;
}
