#pragma once

#include <stdexcept>

namespace furrow {

/// A settings or content file that cannot be read or is malformed. The message names the file
/// and the field that is wrong, so the fix is obvious from the message alone.
class SettingsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace furrow
