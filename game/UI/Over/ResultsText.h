#pragma once

#include "Model/Ledger.h"

#include <string>
#include <vector>

// The results story's words: why the game ended, its best sale, what the interest did, and
// the net worth series the chart draws.
class ResultsText {
public:
    static std::string Reason(Model::EndReason reason);
    static std::string BestTrade(const Model::Ledger& story);
    static std::string Interest(const Model::Ledger& story);
    // The score's colour tag by sign: green above 0, red below, dark at 0.
    static std::string ScoreColor(int64_t score);
    static std::vector<double> Series(const Model::Ledger& story);
};
