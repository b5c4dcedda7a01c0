/*
 * Creates the shared null during static initialisation, unordered relative to other source files.
 */
#include "Son/Object/NullObj.h"

namespace Son {

const std::shared_ptr<NullObj> NullObj::Ins = std::make_shared<NullObj>();

} // namespace Son
