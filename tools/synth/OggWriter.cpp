/*
 * Encodes an interleaved clip into an Ogg Vorbis stream in memory, which can then be written to a
 * file. Samples pass in blocks through Vorbis analysis and bitrate management to become packets,
 * which Ogg gathers into pages appended to one byte vector. The headers must go out before any
 * audio, and a final empty feed must close the stream, or its last packets and pages stay inside
 * the libraries.
 */
#include "synth/OggWriter.h"

#include "files/FileBytes.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace synth {

namespace {

constexpr int StreamSerial = 0x40da75;
constexpr std::size_t FramesPerBlock = 1024;

// libvorbis's state, torn down in the reverse order of its set-up.
class Encoder {
public:
    Encoder(int channels, float quality)
    {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, channels, AudioClip::SampleRate, quality) != 0) {
            // The destructor does not run when a constructor throws, so info has to be cleared
            // here.
            vorbis_info_clear(&info);
            throw std::runtime_error("the Vorbis encoder refuses this clip's layout");
        }
        vorbis_comment_init(&comment);
        vorbis_comment_add_tag(&comment, "ENCODER", "fortydays-synth");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, StreamSerial);
    }
    // The libvorbis structs point to one another and own heap memory, so a copy would refer to the
    // original's state and free it twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder()
    {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    // The three header packets, each on a page of its own as players expect.
    void Headers(std::vector<uint8_t>& out)
    {
        ogg_packet id, comments, code;
        vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &code);
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &code);
        ogg_page page;
        // Flushing emits pages that are not yet full, so the first audio packet starts on a fresh
        // page, as Vorbis in Ogg requires.
        while (ogg_stream_flush(&stream, &page) != 0)
            Append(page, out);
    }

    // `frames` frames from `samples` (interleaved); no frames ends the stream.
    void Feed(const float* samples, std::size_t frames, int channels, std::vector<uint8_t>& out)
    {
        if (frames > 0) {
            // The library wants one array per channel, so the interleaved samples are separated
            // here.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(frames));
            for (std::size_t f = 0; f < frames; ++f)
                for (int c = 0; c < channels; ++c)
                    buffer[c][f] = samples[f * static_cast<std::size_t>(channels) +
                                           static_cast<std::size_t>(c)];
        }
        // A count of zero is libvorbis's end-of-stream mark, so a zero-frame call before the last
        // samples would cut the stream short.
        vorbis_analysis_wrote(&dsp, static_cast<int>(frames));
        Drain(out);
    }

private:
    static void Append(const ogg_page& page, std::vector<uint8_t>& out)
    {
        // The page points into memory owned by the stream, which later calls reuse, so its bytes
        // are copied at once.
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }

    void Drain(std::vector<uint8_t>& out)
    {
        // Analysis windows overlap, so one feed may complete no block, one or several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here because the bitrate manager hands them out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0)
                    Append(page, out);
            }
        }
        ogg_page page;
        // Part-filled pages are forced out only once the final packet is in; doing so after every
        // feed would add needless page headers.
        while (ogg_stream_eos(&stream) && ogg_stream_flush(&stream, &page) != 0)
            Append(page, out);
    }

    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
};

} // namespace

std::vector<uint8_t> OggWriter::Encode(const AudioClip& clip, float quality)
{
    Encoder encoder(clip.Channels, quality);
    std::vector<uint8_t> out;
    encoder.Headers(out);
    for (std::size_t at = 0; at < clip.Frames(); at += FramesPerBlock) {
        // The last block may be short: 2500 frames are fed as 1024, 1024 and 452.
        const std::size_t frames = std::min(FramesPerBlock, clip.Frames() - at);
        encoder.Feed(clip.Samples.data() + at * static_cast<std::size_t>(clip.Channels), frames,
                     clip.Channels, out);
    }
    encoder.Feed(nullptr, 0, clip.Channels, out);
    return out;
}

void OggWriter::Write(const AudioClip& clip, const std::filesystem::path& path)
{
    // Encoding finishes before the file is touched, so a refused clip leaves an existing file as
    // it was.
    tools::WriteFile(path, Encode(clip));
}

} // namespace synth
