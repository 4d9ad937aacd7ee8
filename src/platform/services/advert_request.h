#pragma once
// What an ad load asks for. The offline services need nothing from it; the empty default
// request is what every caller builds.

#include <string>
#include <vector>

namespace furrow {

struct AdvertRequest {
  /// Keywords for targeting (unused offline).
  std::vector<std::string> keywords;

  /// The empty default request.
  static AdvertRequest Default() { return {}; }
};

}  // namespace furrow
