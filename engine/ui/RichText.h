#pragma once

#include "engine/ui/TextBase.h"

namespace engine {

// A rich text widget: the kind the screens bind for coloured status texts.
class RichText final : public TextBase {};

} // namespace engine
