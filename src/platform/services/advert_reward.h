#pragma once
// What a rewarded video reports when it was watched to the end.

#include <string>

namespace furrow {

struct AdvertReward {
  /// Amount the service grants (the game may pay its own amount instead).
  double amount = 0;
  /// Kind of reward ("coins").
  std::string type;
};

}  // namespace furrow
