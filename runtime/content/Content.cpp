/*
 * Finds, loads and caches the shared assets of the content folder. A request is resolved to a file
 * under the root, and that file is read once into an Entry that later requests share, whatever
 * type they ask for. Templates stop at parsed data and are checked when first loaded as an asset;
 * other files are read completely at once. Failures are kept in the Entry too, so a broken file is
 * not read again but reports the same errors. All functions work on one process-wide cache without
 * locking, so calls must not overlap between threads.
 */
#include "runtime/content/Content.h"

#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>

#include "runtime/content/ContentFolder.h"
#include "runtime/content/ErrorList.h"
#include "runtime/content/JsonAssetReader.h"
#include "runtime/content/JsonFile.h"
#include "runtime/content/ObjectBuilder.h"
#include "runtime/content/Template.h"
#include "runtime/core/Log.h"
#include "runtime/core/TypeNames.h"

namespace fs = std::filesystem;

namespace rt {
namespace {

// A template goes from Parsed through Loading to Ready or Failed. Other files go straight from
// Loading to Ready or Failed. Loading also marks an entry that is in use further up the call
// stack, which is how circular references end.
enum class State { Parsed, Loading, Ready, Failed };

// Owns the asset; templ is a second, non-owning pointer to the same object. Problem and fileErrors
// are set when the entry fails.
struct Entry {
  State state = State::Loading;
  std::unique_ptr<Asset> asset;
  Template* templ = nullptr;  // when the file is a template
  std::string problem;
  std::vector<std::string> fileErrors;
};

std::string FoundRoot() {
  std::vector<std::string> looked;
  auto found = FindContentFolder(ProgramFolder(), looked);
  return found ? found->string() : std::string();
}

// Entries are held by unique_ptr and not erased, so the raw pointers in byRequest and the assets
// given to callers stay valid as the maps grow.
struct Cache {
  std::string root = FoundRoot();
  std::unordered_map<std::string, std::unique_ptr<Entry>> byFile;  // by full file path
  std::unordered_map<std::string, Entry*> byRequest;               // by root, path and wanted type
  std::map<std::string, LayerTable> layers;                        // by root
};

// Built on the first call, which is also when the content folder is searched for.
Cache& C() {
  static Cache c;
  return c;
}

struct Resolved {
  std::string rel;  // file relative to the root, for error lines
  std::string full;
  std::string ext;        // ".json", ".png"
  std::string assetPath;  // what Asset::Path() answers: no ".json", other extensions kept
};

bool Resolve(const std::string& written, std::type_index type, Resolved& out, std::string& problem) {
  // "./Settings//Game" is "Settings/Game": one file, one shared instance.
  const std::string path = fs::path(written).lexically_normal().generic_string();
  // A path that cancels itself out, such as "Settings/..", normalises to "." and is refused as
  // empty.
  if (path.empty() || path == ".") {
    problem = "an empty resource path";
    return false;
  }
  fs::path p(path);
  // Normalising has already folded inner steps, so "a/../b" arrives as "b" and is accepted, while
  // "../b" keeps its ".." and is refused.
  bool escapes = p.is_absolute() || path.find('\\') != std::string::npos;
  for (auto& part : p)
    if (part == "..") escapes = true;
  if (escapes) {
    problem = "'" + written + "' is not a path inside the content folder";
    return false;
  }
  std::string ext = p.extension().string();
  // A path the file system refuses (a name past its length limit) is a missing file, not an exception.
  auto exists = [](const std::string& rel) {
    std::error_code ec;
    return fs::is_regular_file(Content::FullPath(rel), ec);
  };
  // Anything after the last dot of the name counts as an extension: "Settings/v1.2" has ".2", so
  // it must exist under exactly that name and ".json" is not tried.
  if (!ext.empty()) {
    if (!exists(path)) {
      problem = "there is no " + path + " in the content folder";
      return false;
    }
    // The 5 is the length of ".json": "Settings/Game.json" answers to "Settings/Game", the same
    // path as when it is requested without the extension.
    out = {path, Content::FullPath(path), ext, ext == ".json" ? path.substr(0, path.size() - 5) : path};
    return true;
  }
  if (exists(path + ".json")) {
    out = {path + ".json", Content::FullPath(path + ".json"), ".json", path};
    return true;
  }
  // Tried only after ".json", in the order the loaders give; the first file that exists wins.
  for (auto& e : AssetLoaders::Extensions(type))
    if (exists(path + e)) {
      out = {path + e, Content::FullPath(path + e), e, path + e};
      return true;
    }
  problem = "there is no " + path + ".json in the content folder";
  return false;
}

// Leaves e.asset alone. Assets read in the meantime may already point to it, and TemplateSource
// uses it to name the type.
void Fail(Entry& e, std::string problem, std::vector<std::string> fileErrors) {
  e.state = State::Failed;
  e.problem = std::move(problem);
  e.fileErrors = std::move(fileErrors);
}

// Reads the file behind a new entry: JSON assets completely, templates only up to their parsed data.
void ReadEntry(Entry& e, const Resolved& r, std::type_index type) {
  if (r.ext != ".json") {
    const AssetFileLoader* loader = AssetLoaders::Find(type, r.ext);
    // A loader registered for another type may read the file, so the result need not be of the
    // requested type; callers check that.
    if (!loader) loader = AssetLoaders::FindByExtension(r.ext);
    if (!loader) return Fail(e, "nothing loads '" + r.ext + "' files ('" + r.assetPath + "')", {});
    std::string error;
    e.asset = (*loader)(r.full, error);
    if (!e.asset) {
      if (error.empty()) error = "could not be loaded";
      return Fail(e, "'" + r.assetPath + "' could not be loaded", {r.rel + ": " + error});
    }
    e.asset->SetPath(r.assetPath);
    e.state = State::Ready;
    return;
  }
  Json data;
  std::string error;
  if (!ReadJsonFile(r.full, r.rel, data, error))
    return Fail(e, "'" + r.assetPath + "' is not valid JSON", {error});
  // Only an object without "type" is a template. Other JSON, even a bare list, goes to the reader
  // below.
  if (data.is_object() && !data.contains("type")) {
    auto t = std::make_unique<Template>(std::move(data), r.rel, fs::path(r.assetPath).filename().string());
    t->SetPath(r.assetPath);
    e.templ = t.get();
    e.asset = std::move(t);
    e.state = State::Parsed;
    return;
  }
  ErrorList errors;
  JsonAssetReader reader(r.rel, errors);
  // Creating the asset and reading its fields are separate steps, so that the entry already holds
  // the object when a field refers back to this file.
  e.asset = reader.Create(data);
  if (!e.asset) return Fail(e, "'" + r.assetPath + "' has errors", errors.Lines());
  e.asset->SetPath(r.assetPath);
  e.state = State::Loading;  // visible to assets that refer back to this one while its fields are read
  bool ok = reader.ReadFields(*e.asset, data);
  if (!ok || !errors.Empty()) return Fail(e, "'" + r.assetPath + "' has errors", errors.Lines());
  e.state = State::Ready;
}

Entry* FindOrRead(std::type_index type, const std::string& path, std::string& problem) {
  Cache& c = C();
  // The type is part of the key because a path without extension can resolve to different files
  // for different types. Newlines keep the three parts apart.
  std::string key = c.root + '\n' + path + '\n' + type.name();
  if (auto it = c.byRequest.find(key); it != c.byRequest.end()) return it->second;
  Resolved r;
  if (!Resolve(path, type, r, problem)) return nullptr;  // not remembered: a file may appear later
  // Reading may load further assets and add to this map, but references to unordered_map elements
  // survive that. The slot is filled before ReadEntry, so a nested request for the same file finds
  // it instead of reading again.
  auto& slot = c.byFile[r.full];
  if (!slot) {
    slot = std::make_unique<Entry>();
    Entry* e = slot.get();
    ReadEntry(*e, r, type);
  }
  c.byRequest[key] = slot.get();
  return slot.get();
}

}  // namespace

const std::string& Content::Root() {
  return C().root;
}
void Content::SetRoot(std::string dir) {
  C().root = std::move(dir);
}
std::string Content::FullPath(const std::string& relative) {
  return (fs::path(C().root) / relative).string();
}

Asset* Content::LoadAsset(std::type_index type, const std::string& path, std::string& problem,
                          std::vector<std::string>& fileErrors) {
  Entry* e = FindOrRead(type, path, problem);
  if (!e) return nullptr;
  if (e->state == State::Parsed) {
    // First use of a template as an asset: check the whole tree once.
    e->state = State::Loading;
    // The state is already Loading, so a template that reaches itself during the check gets the
    // entry back instead of starting the check again without end.
    std::vector<std::string> errors = CheckTemplate(*e->templ);
    e->templ->SetCheckResult(errors);
    if (errors.empty())
      e->state = State::Ready;
    else
      Fail(*e, "template '" + e->templ->Path() + "' has errors", errors);
  }
  if (e->state == State::Failed) {
    problem = e->problem;
    fileErrors.insert(fileErrors.end(), e->fileErrors.begin(), e->fileErrors.end());
    return nullptr;
  }
  // Reached for Ready and also for Loading, where the caller gets an asset whose fields are still
  // being read.
  return e->asset.get();
}

const Template* Content::TemplateSource(const std::string& path, std::string& problem,
                                        std::vector<std::string>& fileErrors) {
  Entry* e = FindOrRead(typeid(Template), path, problem);
  if (!e) return nullptr;
  // Returned whatever the state, even when its own check failed, since the tree that places it
  // checks it again there.
  if (e->templ) return e->templ;
  if (e->state == State::Failed && !e->asset) {
    problem = e->problem;
    fileErrors.insert(fileErrors.end(), e->fileErrors.begin(), e->fileErrors.end());
    return nullptr;
  }
  problem = "'" + path + "' is " + (e->asset ? "of type " + TypeNameOf(typeid(*e->asset)) : "an asset") +
            ", not a template";
  return nullptr;
}

const LayerTable& Content::Layers() {
  Cache& c = C();
  auto it = c.layers.find(c.root);
  // Read once per root and then kept, so later changes to the file are not seen. Map elements do
  // not move, so the returned reference outlives a change of root.
  if (it == c.layers.end()) it = c.layers.emplace(c.root, LayerTable::Read(c.root)).first;
  return it->second;
}

Asset* Content::LoadLogged(std::type_index type, const std::string& path) {
  std::string problem;
  std::vector<std::string> fileErrors;
  Asset* a = LoadAsset(type, path, problem, fileErrors);
  for (auto& line : fileErrors) log::Error("{}", line);
  if (!a) log::Error("cannot load {} '{}': {}", TypeNameOf(type), path, problem);
  return a;
}

void Content::ReportWrongType(const std::string& path, const Asset& asset, std::type_index wanted) {
  log::Error("'{}' is of type {}, not {}", path, TypeNameOf(typeid(asset)), TypeNameOf(wanted));
}

}  // namespace rt
