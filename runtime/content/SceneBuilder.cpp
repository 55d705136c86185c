// Scene files: the included templates, the listed objects and the cells of the map.
#include "runtime/content/ObjectBuilder.h"

#include <algorithm>
#include <map>
#include <optional>

#include "runtime/content/BuilderText.h"
#include "runtime/content/Content.h"
#include "runtime/content/NameHint.h"
#include "runtime/content/Template.h"

namespace rt {

using namespace builder;

// --- scenes ---

std::vector<SceneObject*> ObjectBuilder::BuildScene(const Json& scene, const std::string& file) {
  file_ = file;
  path_.clear();
  scopes_.emplace_back();
  scopes_.back().file = file;
  scopes_.back().scene = true;
  placed_.clear();
  std::vector<SceneObject*>& roots = scopes_.back().roots;
  if (!scene.is_object()) {
    Error("expected an object {\"include\": ..., \"objects\": [...], \"map\": [...]}, found " +
          codec::Describe(scene));
  } else {
    for (auto& [key, value] : scene.items())
      if (std::find(kSceneKeys.begin(), kSceneKeys.end(), key) == kSceneKeys.end()) {
        PathScope at(*this, key);
        Error("unknown key '" + key + "'" + NameHint(key, kSceneKeys));
      }
    if (auto include = scene.find("include"); include != scene.end()) {
      PathScope at(*this, "include");
      auto one = [&](const Json& entry) {
        SceneObject* o = nullptr;
        if (entry.is_string())
          o = BuildInstance(entry.get<std::string>(), nullptr);
        else if (entry.is_object())
          o = BuildEntry(entry, nullptr, "Object", nullptr);
        else
          Error("expected a template path, found " + codec::Describe(entry));
        if (o) roots.push_back(o);
        NotePlaced(o);
      };
      if (include->is_array())
        for (std::size_t i = 0; i < include->size(); ++i) {
          PathScope item(*this, codec::Item(i));
          one((*include)[i]);
        }
      else
        one(*include);
    }
    if (auto objects = scene.find("objects"); objects != scene.end()) {
      PathScope at(*this, "objects");
      if (!objects->is_array()) {
        Error("expected a list of objects, found " + codec::Describe(*objects));
      } else {
        for (std::size_t i = 0; i < objects->size(); ++i) {
          PathScope item(*this, codec::Item(i));
          SceneObject* o = BuildEntry((*objects)[i], nullptr, "Object", nullptr);
          if (o) roots.push_back(o);
          NotePlaced(o);
        }
      }
    }
    BuildMap(scene, roots);
  }
  ResolveDeferred(scopes_.back());
  std::vector<SceneObject*> out = std::move(scopes_.back().roots);
  scopes_.pop_back();
  return out;
}

// A grid level drawn in text. Row 1 of "map" is the far side (highest z), so the map reads like the
// screen; column 1 is the lowest x. Each character's legend entries are placed on the centre of its
// cell: cell (column c, row r), counted from 0, of a map of R rows has its centre at
//   x = origin.x + c + 0.5,  y = origin.y + 0.5,  z = origin.z + (R - 1 - r) + 0.5
// (the grid's own cell centres), with "mapOrigin" [0, 0, 0] unless given. ' ' and '.' are empty.
// A legend entry is a template path, an object entry (with its "position" as an offset from the cell
// centre), or a list of these.
void ObjectBuilder::BuildMap(const Json& scene, std::vector<SceneObject*>& roots) {
  auto map = scene.find("map");
  auto legend = scene.find("legend");
  if (map == scene.end()) {
    if (legend != scene.end()) {
      PathScope at(*this, "legend");
      Error("a legend without a \"map\"");
    }
    return;
  }
  std::vector<std::string> rows;
  if (!ReadMapRows(*map, rows)) return;
  if (legend == scene.end()) {
    PathScope at(*this, "legend");
    Error("missing: a map needs a legend of the characters it uses");
    return;
  }
  std::map<char, MapKey> keys = ReadLegend(*legend);
  Vec3 origin(0);
  if (auto o = scene.find("mapOrigin"); o != scene.end()) {
    PathScope at(*this, "mapOrigin");
    FieldCodec<Vec3>::Read(*o, origin, *this);
  }

  std::size_t width = rows.empty() ? 0 : rows[0].size();
  std::size_t depth = rows.size();
  // Check mode: every cell of each character, for the roots that its one placement made.
  std::map<char, std::shared_ptr<std::vector<PlacedRoot::Cell>>> cellsOf;
  for (std::size_t r = 0; r < depth; ++r) {
    if (rows[r].size() != width) {
      PathScope at(*this, MapRow(r));
      Error(Plural(rows[r].size(), "cell") + ", expected " + std::to_string(width) + " like row 1");
      continue;
    }
    for (std::size_t c = 0; c < width; ++c) {
      char ch = rows[r][c];
      if (ch == ' ' || ch == '.') continue;
      if (static_cast<unsigned char>(ch) >= 0x80) {
        PathScope at(*this, MapCell(r, c));
        Error("map cells are ASCII characters; the rest of this row is skipped");
        break;
      }
      auto it = keys.find(ch);
      if (it == keys.end()) {
        PathScope at(*this, MapCell(r, c));
        Error(std::string("'") + ch + "' is not in the legend");
        continue;
      }
      // What a cell's objects can get wrong is said at their legend entry, the same for every cell: the
      // check places each character once, however large the map.
      std::shared_ptr<std::vector<PlacedRoot::Cell>> cells;
      if (mode_ == Mode::Check) {
        cells = cellsOf[ch];
        if (!cells) cells = cellsOf[ch] = std::make_shared<std::vector<PlacedRoot::Cell>>();
        cells->emplace_back(r, c);
      }
      if (mode_ == Mode::Check && it->second.placed) continue;
      it->second.placed = true;
      Vec3 centre(origin.x + static_cast<float>(c) + 0.5f, origin.y + 0.5f,
                  origin.z + static_cast<float>(depth - 1 - r) + 0.5f);
      PlaceCell(it->second, centre, cells, roots);
    }
  }
}

bool ObjectBuilder::ReadMapRows(const Json& map, std::vector<std::string>& rows) {
  if (!map.is_array()) {
    PathScope at(*this, "map");
    Error("expected a list of rows (strings), found " + codec::Describe(map));
    return false;
  }
  bool rowsOk = true;
  for (std::size_t r = 0; r < map.size(); ++r) {
    if (!map[r].is_string()) {
      PathScope at(*this, MapRow(r));
      Error("expected a row of cells (a string), found " + codec::Describe(map[r]));
      rowsOk = false;
      rows.emplace_back();
      continue;
    }
    rows.push_back(map[r].get<std::string>());
  }
  return rowsOk;
}

std::map<char, ObjectBuilder::MapKey> ObjectBuilder::ReadLegend(const Json& legend) {
  std::map<char, MapKey> keys;
  PathScope at(*this, "legend");
  if (!legend.is_object()) {
    Error("expected an object {\"#\": \"templates/Wall\", ...}, found " + codec::Describe(legend));
    return keys;
  }
  for (auto& [k, v] : legend.items()) {
    PathScope item(*this, k);
    if (k.size() != 1) {
      Error("a legend key is one ASCII character");
      continue;
    }
    if (k == " " || k == ".") {
      Error("' ' and '.' always mean an empty cell");
      continue;
    }
    MapKey key{k, {}};
    auto add = [&](const std::string& segment, const Json& e) {
      if (e.is_string() || e.is_object()) {
        key.entries.push_back({segment, &e});
      } else {
        if (!segment.empty()) PushPath(segment);
        Error("expected a template path or an object, found " + codec::Describe(e));
        if (!segment.empty()) PopPath();
      }
    };
    if (v.is_array()) {
      if (v.empty()) Error("expected at least one template");
      for (std::size_t i = 0; i < v.size(); ++i) add(codec::Item(i), v[i]);
    } else {
      add("", v);
    }
    keys[k[0]] = std::move(key);
  }
  return keys;
}

void ObjectBuilder::PlaceCell(const MapKey& key, Vec3 centre,
                              const std::shared_ptr<std::vector<PlacedRoot::Cell>>& cells,
                              std::vector<SceneObject*>& roots) {
  // Errors in a cell's objects stand at their legend entry.
  PathScope legendAt(*this, "legend");
  PathScope keyAt(*this, key.name);
  for (auto& [segment, entry] : key.entries) {
    if (!segment.empty()) PushPath(segment);
    SceneObject* o = nullptr;
    if (entry->is_string()) {
      o = BuildInstance(entry->get<std::string>(), nullptr);
      if (o) o->GetTransform().SetLocalPosition(centre);
    } else {
      o = BuildEntry(*entry, nullptr, "Object", &centre);
    }
    NotePlaced(o, cells);
    if (!segment.empty()) PopPath();
    if (o) roots.push_back(o);
  }
}

void ObjectBuilder::NotePlaced(SceneObject* root,
                               std::shared_ptr<const std::vector<PlacedRoot::Cell>> cells) {
  if (root && mode_ == Mode::Check) placed_.push_back({root, PathText(), std::move(cells)});
}

}  // namespace rt
