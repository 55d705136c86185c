/*
 * Holds the tables of sound effects and music loops, and renders an entry into a finished clip. An
 * entry pairs a name with a seed, a peak level, a loop flag and a function that synthesises the
 * raw sound. MakeSound seeds the shared random generator, runs that function, then applies the
 * fade and the level, so final loudness is set by the table rather than by the synthesis code.
 */
#include "tools/gensounds/SoundBook.h"

#include "runtime/core/Random.h"
#include "tools/gensounds/ChimeSounds.h"
#include "tools/gensounds/ImpactSounds.h"
#include "tools/gensounds/MotionSounds.h"
#include "tools/gensounds/MusicLoops.h"

namespace gridblast::tools {

// The table is built on the first call and lives until exit, so callers may keep the reference.
const std::vector<SoundRecipe>& SoundBook() {
  // Peaks keep the mix balanced: blasts loudest, pickups clear, steps and clicks in the background.
  static const std::vector<SoundRecipe> book = {
      {"footsteps_loop", 101, 0.35f, true, &MotionSounds::FootstepsLoop},
      {"bomb_place", 102, 0.7f, false, &ImpactSounds::BombPlace},
      {"explosion", 103, 0.95f, false, &ImpactSounds::Explosion},
      {"explosion_small", 104, 0.85f, false, &ImpactSounds::ExplosionSmall},
      {"hit_1", 105, 0.8f, false, [] { return ImpactSounds::Hit(1); }},
      {"hit_2", 106, 0.8f, false, [] { return ImpactSounds::Hit(2); }},
      {"hit_3", 107, 0.8f, false, [] { return ImpactSounds::Hit(3); }},
      {"player_hurt", 108, 0.8f, false, &ImpactSounds::PlayerHurt},
      {"coin", 109, 0.6f, false, &ChimeSounds::Coin},
      {"heal", 110, 0.6f, false, &ChimeSounds::Heal},
      {"upgrade", 111, 0.65f, false, &ChimeSounds::Upgrade},
      {"button_click", 112, 0.5f, false, &ChimeSounds::ButtonClick},
      {"win", 113, 0.7f, false, &ChimeSounds::Win},
      {"lose", 114, 0.7f, false, &ChimeSounds::Lose},
      {"portal", 115, 0.65f, false, &MotionSounds::Portal},
      {"box_break", 116, 0.8f, false, &ImpactSounds::BoxBreak},
      {"catapult", 117, 0.7f, false, &MotionSounds::Catapult},
      {"enemy_alert", 118, 0.6f, false, &MotionSounds::EnemyAlert},
      {"enemy_death", 119, 0.7f, false, &ImpactSounds::EnemyDeath},
  };
  return book;
}

const std::vector<SoundRecipe>& MusicBook() {
  // Background: half of full scale, under the blasts, hits and pickups.
  static const std::vector<SoundRecipe> book = {
      {"music_wood", 301, 0.5f, true, &MusicLoops::Wood},
      {"music_metal", 302, 0.5f, true, &MusicLoops::Metal},
      {"music_stone", 303, 0.5f, true, &MusicLoops::Stone},
      {"music_ice", 304, 0.5f, true, &MusicLoops::Ice},
      {"music_candy", 305, 0.5f, true, &MusicLoops::Candy},
      {"music_lava", 306, 0.5f, true, &MusicLoops::Lava},
  };
  return book;
}

Sound MakeSound(const SoundRecipe& recipe) {
  // Seeding for each recipe keeps its random draws independent of which sounds were rendered
  // before it.
  rt::Random::Seed(recipe.seed);
  Sound sound = recipe.make();
  // A loop skips the fade, which would leave a dip at its seam. Fading comes before Normalize
  // because it may lower the loudest sample, and `peak` must hold for the final clip.
  if (!recipe.loop) sound.FadeEdges(0.0005f, 0.01f);
  sound.Normalize(recipe.peak);
  return sound;
}

}  // namespace gridblast::tools
