/*
 * Turns a stereo input into one mono feed and runs it through two independent filter chains, one
 * per output channel. Each chain sums its parallel combs, then passes that sum through its
 * allpasses in turn. Delay lines and filter states persist between calls, so a tail carries on
 * into the next block.
 */
#include "synth/Reverb.h"

#include <array>

namespace synth {

namespace {

// Mutually prime lengths (in samples at 44.1 kHz) so the combs' echoes never line up
// into an audible flutter.
constexpr std::array<int, 8> CombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> AllpassLengths = {556, 441, 341, 225};
constexpr int StereoSpread = 23;
constexpr float AllpassFeedback = 0.5f;

} // namespace

Reverb::Reverb(Settings settings)
    : settings(settings), left(MakeSide(0)), right(MakeSide(StereoSpread))
{
}

Reverb::Side Reverb::MakeSide(int spread)
{
    Side side;
    for (int length : CombLengths)
        side.combs.push_back(Comb{std::vector<float>(static_cast<std::size_t>(length + spread))});
    for (int length : AllpassLengths)
        side.allpasses.push_back(
            Allpass{std::vector<float>(static_cast<std::size_t>(length + spread))});
    return side;
}

float Reverb::Run(Side& side, float input) const
{
    float sum = 0.0f;
    for (Comb& comb : side.combs) {
        const float delayed = comb.line[comb.index];
        // The two weights add up to 1, so steady and low content passes unchanged and decays by
        // Feedback alone, while fast changes are smoothed further on each trip round the loop.
        comb.filtered = delayed * (1.0f - settings.Damping) + comb.filtered * settings.Damping;
        comb.line[comb.index] = input + comb.filtered * settings.Feedback;
        if (++comb.index == comb.line.size()) comb.index = 0;
        sum += delayed;
    }
    for (Allpass& pass : side.allpasses) {
        const float delayed = pass.line[pass.index];
        // The line must take the incoming sum before the next statement overwrites it.
        pass.line[pass.index] = sum + delayed * AllpassFeedback;
        sum = delayed - sum;
        if (++pass.index == pass.line.size()) pass.index = 0;
    }
    return sum;
}

void Reverb::Process(const StereoBuffer& input, StereoBuffer& output)
{
    for (int64_t n = 0; n < input.Frames(); ++n) {
        const auto i = static_cast<std::size_t>(n);
        const float mono = (input.Left[i] + input.Right[i]) * settings.InputGain;
        output.Left[i] += Run(left, mono);
        output.Right[i] += Run(right, mono);
    }
}

} // namespace synth
