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
  // One upgrade: a value and a price that grow by fixed steps per level (prices are whole numbers
  // whatever the value is).
  template <class V>
  class Record {
   public:
    Record(V adsValue, V startValue, int startPrice, int adsPrice, const std::string& parameterName);
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // Raised with the new value after every level change.
    rt::Event<V> OnChangeValue;

    V AdsValue() const { return _adsValue; }
    // The stored level, 0 when missing.
    int Level() const;
    // Stores the level as it is: no check, no event.
    void SetLevel(int level);
    V Value() const;
    // The price of the next level.
    int Price() const;
    const std::string& ParameterName() const { return _parameterName; }

    // One level up for free.
    void LevelUp();
    // One level up for the current price; refused without a word when the wallet holds less.
    void BuyLevelUp();

   private:
    V _adsValue;
    V _startValue;
    int _startPrice;
    int _adsPrice;
    std::string _parameterName;
  };

  // An upgrade whose value is a whole number.
  class IntUpgrade : public Record<int> {
   public:
    using Record::Record;
  };

  // The same with a 32-bit float value.
  class FloatUpgrade : public Record<float> {
   public:
    using Record::Record;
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
