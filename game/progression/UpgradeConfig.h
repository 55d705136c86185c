#pragma once
#include <string>

#include "runtime/core/Event.h"

namespace gridblast {

// The four permanent upgrades. Only each upgrade's level is stored; value and price are computed from
// it on every read, so nothing here is ever stale. The records are created together on first use and
// live for the whole run: their OnChangeValue keeps its subscribers across level loads, so every
// subscriber must remove itself when it is disabled.
class UpgradeConfig {
 public:
  // An upgrade whose value is a whole number.
  class IntUpgrade {
   public:
    IntUpgrade(int adsValue, int startValue, int startPrice, int adsPrice, const std::string& parameterName);
    IntUpgrade(const IntUpgrade&) = delete;
    IntUpgrade& operator=(const IntUpgrade&) = delete;

    // Raised with the new value after every level change.
    rt::Event<int> OnChangeValue;

    int AdsValue() const { return _adsValue; }
    // The stored level, 0 when missing.
    int Level() const;
    // Stores the level as it is: no check, no event.
    void SetLevel(int level);
    int Value() const;
    // The price of the next level.
    int Price() const;
    const std::string& ParameterName() const { return _parameterName; }

    // One level up for free.
    void LevelUp();
    // One level up for the current price; refused without a word when the wallet holds less.
    void BuyLevelUp();

   private:
    int _adsValue;
    int _startValue;
    int _startPrice;
    int _adsPrice;
    std::string _parameterName;
  };

  // The same with a 32-bit float value; prices stay whole numbers.
  class FloatUpgrade {
   public:
    FloatUpgrade(float adsValue, float startValue, int startPrice, int adsPrice,
                 const std::string& parameterName);
    FloatUpgrade(const FloatUpgrade&) = delete;
    FloatUpgrade& operator=(const FloatUpgrade&) = delete;

    rt::Event<float> OnChangeValue;

    float AdsValue() const { return _adsValue; }
    int Level() const;
    void SetLevel(int level);
    float Value() const;
    int Price() const;
    const std::string& ParameterName() const { return _parameterName; }

    void LevelUp();
    void BuyLevelUp();

   private:
    float _adsValue;
    float _startValue;
    int _startPrice;
    int _adsPrice;
    std::string _parameterName;
  };

  UpgradeConfig() = delete;

  static IntUpgrade& HealthUpgrade();
  static IntUpgrade& EnlargeAreaUpgrade();
  static IntUpgrade& PowerUpgrade();
  static FloatUpgrade& MoneyUpgrade();

  // Back to level 0 for all four, announcing each level-0 value (after the store was cleared).
  static void SetAllDirty();
};

}  // namespace gridblast
