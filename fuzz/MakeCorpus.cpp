// Builds the fuzzers' seed corpora from the shipped content, so that none of it is committed twice:
//   fuzz_corpus OUT [HAND_SEEDS]
// OUT/scene: the scenes; OUT/map: each level's map rows; OUT/asset: templates, settings, materials
// and the layer names; OUT/input: a recording of a bot run; OUT/store: the saves of that run, once
// while it played (with its write-ahead log) and once at its end. HAND_SEEDS/<target>/ files are
// added as they are.
// OUT/json.dict: a libFuzzer dictionary of every key and short string of the content's JSON files
// (field, type and template names) and of numbers at the edges of what JSON readers hold.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/Options.h"
#include "app/Session.h"
#include "runtime/analytics/Analytics.h"
#include "runtime/content/Content.h"
#include "runtime/content/JsonFile.h"
#include "runtime/core/Log.h"
#include "runtime/storage/StoredSettings.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWalSeparator = "\n--wal--\n";

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    std::fprintf(stderr, "fuzz_corpus: cannot write %s\n", file.c_str());
    std::exit(1);
  }
}

void CopyJson(const fs::path& from, const fs::path& to, const std::string& prefix) {
  for (auto& entry : fs::directory_iterator(from))
    if (entry.path().extension() == ".json")
      fs::copy_file(entry.path(), to / (prefix + entry.path().filename().string()));
}

void Maps(const fs::path& scenes, const fs::path& to) {
  for (auto& entry : fs::directory_iterator(scenes)) {
    if (entry.path().extension() != ".json") continue;
    rt::Json scene;
    std::string error;
    if (!rt::ReadJsonFile(entry.path().string(), entry.path().string(), scene, error)) continue;
    if (!scene.is_object() || !scene.contains("map")) continue;
    std::string rows;
    for (auto& row : scene["map"]) rows += row.get<std::string>() + "\n";
    Write(to / (entry.path().stem().string() + ".txt"), rows);
  }
}

void CollectTokens(const rt::Json& value, std::set<std::string>& tokens) {
  if (value.is_object()) {
    for (auto& [key, item] : value.items()) {
      tokens.insert("\"" + key + "\"");
      CollectTokens(item, tokens);
    }
  } else if (value.is_array()) {
    for (auto& item : value) CollectTokens(item, tokens);
  } else if (value.is_string() && value.get<std::string>().size() <= 40) {
    tokens.insert(value.dump());
  }
}

// libFuzzer's dictionary format: one "token" a line, with \\, \" and \xNN escapes.
void WriteDictionary(const fs::path& content, const fs::path& file) {
  std::set<std::string> tokens = {
      "1e308", "1e309",   "-1e309",  "4294967296", "2147483648", "-2147483649", "18446744073709551616",
      "-0",    "1e-400",  "0.1e1",   "[[[[[[[[",   "{\"\": {",   "null",        "true",
      "false", "\\u0000", "\\ud800", "/*",         "*/",         "//"};
  for (auto& entry : fs::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".json") continue;
    rt::Json data;
    std::string error;
    if (rt::ReadJsonFile(entry.path().string(), entry.path().string(), data, error))
      CollectTokens(data, tokens);
  }
  std::string text;
  for (auto& token : tokens) {
    std::string escaped;
    for (unsigned char c : token) {
      if (c == '\\' || c == '"') {
        escaped += '\\';
        escaped += static_cast<char>(c);
      } else if (c < 0x20 || c >= 0x7f) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        escaped += hex;
      } else {
        escaped += static_cast<char>(c);
      }
    }
    text += "\"" + escaped + "\"\n";
  }
  Write(file, text);
}

// The store as a run leaves it on disk at this moment: the database and, while it is open, its log.
std::string StoreBytes(const fs::path& dataDir) {
  fs::path db = dataDir / rt::StoredSettings::kFileName;
  std::string bytes = ReadAll(db);
  fs::path wal = db;
  wal += "-wal";
  if (fs::exists(wal)) bytes += std::string(kWalSeparator) + ReadAll(wal);
  return bytes;
}

void BotRun(const fs::path& input, const fs::path& store, const fs::path& scratch) {
  gridblast::Options options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 7;
  options.frames = 2400;
  options.dataDir = (scratch / "data").string();
  options.record = (input / "bot.jsonl").string();
  {
    gridblast::Session session(options);
    if (!session.Start()) {
      std::fprintf(stderr, "fuzz_corpus: the bot run did not start\n");
      std::exit(1);
    }
    for (int frame = 0; session.Step(); ++frame)
      if (frame == 900) Write(store / "playing.bin", StoreBytes(options.dataDir));
    session.Run();
  }
  rt::Analytics::Instance().ClearSinks();
  rt::StoredSettings::UseInMemory();
  Write(store / "ended.bin", StoreBytes(options.dataDir));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz_corpus OUT [HAND_SEEDS]\n");
    return 2;
  }
  rt::log::SetConsoleLevel(rt::log::Level::Error);
  fs::path out = argv[1];
  fs::remove_all(out);
  for (const char* target : {"scene", "map", "asset", "input", "store"}) fs::create_directories(out / target);
  fs::path content = rt::Content::Root();
  CopyJson(content / "scenes", out / "scene", "");
  Maps(content / "scenes", out / "map");
  CopyJson(content / "templates", out / "asset", "templates-");
  CopyJson(content / "Settings", out / "asset", "Settings-");
  CopyJson(content / "materials", out / "asset", "materials-");
  fs::copy_file(content / "layers.json", out / "asset" / "layers.json");
  WriteDictionary(content, out / "json.dict");
  fs::path scratch = out / "scratch";
  BotRun(out / "input", out / "store", scratch);
  fs::remove_all(scratch);
  if (argc > 2 && fs::is_directory(argv[2]))
    for (auto& target : fs::directory_iterator(argv[2]))
      for (auto& seed : fs::directory_iterator(target.path()))
        fs::copy_file(seed.path(), out / target.path().filename() / seed.path().filename(),
                      fs::copy_options::overwrite_existing);
  std::printf("fuzz_corpus: seeds in %s\n", out.c_str());
  return 0;
}
