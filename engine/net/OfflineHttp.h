#pragma once

#include "engine/net/Http.h"

#include <utility>
#include <vector>

namespace engine {

// A platform without a network (tests, tools): every request is answered, at the next
// Deliver, as not reaching anyone.
class OfflineHttp : public Http {
public:
    void Send(HttpRequest request, Done done) override;
    void Deliver() override;
    int Pending() const override { return static_cast<int>(waiting.size()); }

private:
    std::vector<std::pair<std::string, Done>> waiting;
};

} // namespace engine
