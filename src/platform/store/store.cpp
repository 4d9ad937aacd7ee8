#include "platform/store/store.h"

namespace furrow {

Store::~Store() = default;

}  // namespace furrow
