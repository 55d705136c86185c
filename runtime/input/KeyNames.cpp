/*
 * Maps key, button and axis names to SDL's codes and back, always giving the lower case spelling.
 * A name from outside is looked up as a code and the code is turned back into a name, so each
 * accepted spelling ends up as the one that device events use.
 */
#include "runtime/input/KeyNames.h"

#include <algorithm>
#include <cctype>

#include <SDL2/SDL.h>

namespace rt {
namespace {

std::string Lower(std::string s) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes outside ASCII.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

}  // namespace

// "SPACE" finds SDL's space key, whose own name is "Space", and comes back as "space".
std::optional<std::string> KeyNames::Key(const std::string& name) {
  SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
  if (k == SDLK_UNKNOWN) return std::nullopt;
  return OfKeycode(k);
}

// Lowered before the lookup, so any case works whatever SDL's own comparison does.
std::optional<std::string> KeyNames::Button(const std::string& name) {
  auto b = SDL_GameControllerGetButtonFromString(Lower(name).c_str());
  if (b == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  return OfButton(b);
}

std::optional<std::string> KeyNames::Axis(const std::string& name) {
  auto a = SDL_GameControllerGetAxisFromString(Lower(name).c_str());
  if (a == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
  return OfAxis(a);
}

// SDL gives an empty name for a key it cannot name, and the input pump skips such keys.
std::string KeyNames::OfKeycode(int keycode) {
  return Lower(SDL_GetKeyName(keycode));
}

std::string KeyNames::OfButton(int sdlButton) {
  const char* s = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(sdlButton));
  // SDL returns null for a button it has no name for, and building a std::string from null is
  // undefined.
  return s ? Lower(s) : std::string();
}

std::string KeyNames::OfAxis(int sdlAxis) {
  const char* s = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(sdlAxis));
  return s ? Lower(s) : std::string();
}

}  // namespace rt
