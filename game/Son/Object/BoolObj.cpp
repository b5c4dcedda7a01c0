/*
 * Keeps a lasting reference to both shared booleans, so DictObj::Add detects repeated keys.
 */
#include "Son/Object/BoolObj.h"

namespace Son {

const std::shared_ptr<BoolObj> BoolObj::True = std::make_shared<BoolObj>(true);
const std::shared_ptr<BoolObj> BoolObj::False = std::make_shared<BoolObj>(false);

} // namespace Son
