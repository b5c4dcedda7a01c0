#include "Son/Core/Output.h"

#include <algorithm>

namespace Son {

std::string Output::Take()
{
    text.resize(Held());
    std::string taken = std::move(text);
    text.clear();
    end = limit = text.data();
    return taken;
}

void Output::Finish()
{
    if (Held() == 0) return;
    flush(View());
    flushed += Held();
    end = text.data();
}

// The new room is zeroed by std::string; that costs less than copying the finished text
// out of a buffer of its own would.
void Output::Grow(size_t size)
{
    if (flush && Held() > 0 && text.size() >= FlushBlock) {
        Finish();
        if (size <= text.size()) return;
    }
    const size_t used = Held();
    size_t room = text.size() * 2;
    if (flush) room = std::min(room, FlushBlock);
    text.resize(std::max(used + size, room));
    end = text.data() + used;
    limit = text.data() + text.size();
}

} // namespace Son
