/*
 * Turns interleaved float samples into a complete Ogg Vorbis stream held in memory. Samples go in
 * chunks into libvorbis's analysis buffer, come out as blocks, become packets and then pages, and
 * the pages' bytes are appended to the result. The two lambdas share the encoder state and the
 * current page, so they must run in the order the body calls them. A clip without frames still
 * yields the header pages, so an empty result means that the encoder refused the input.
 */
#include "content/tools/OggWriter.h"

#include <algorithm>

#include <vorbis/vorbisenc.h>

namespace tools {

std::vector<std::uint8_t> encodeOgg(std::span<const float> interleaved, int channels, int rate, float quality,
                                    std::string& problem) {
    std::vector<std::uint8_t> out;
    if (channels < 1 || channels > 2) {
        problem = std::to_string(channels) + " channels (mono or stereo only)";
        return out;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        // The info struct was initialised before the refusal, so this early return has to clear it
        // too.
        vorbis_info_clear(&info);
        problem = "the encoder takes no " + std::to_string(rate) + " Hz stream at quality " + std::to_string(quality);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 8);  // one stream per file: any serial number does
    ogg_page page;
    const auto append = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page)) append();  // the headers on pages of their own
    // Takes out whatever the encoder has ready, perhaps nothing yet. Packets come through the
    // bitrate calls, which is why the analysis gets no packet of its own. Pages are written only
    // once full; the flush at the end brings out the remainder.
    const auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) append();
            }
        }
    };
    // Whole frames only: five stereo samples make two frames and the fifth is dropped.
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    constexpr std::size_t kChunk = 1024;
    for (std::size_t at = 0; at < frames; at += kChunk) {
        const std::size_t n = std::min(kChunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = std::clamp(interleaved[(at + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)],
                                          -1.0f, 1.0f);
        // The count is at least 1 here, which matters because a count of 0 tells the encoder that
        // the stream has ended.
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // the end: the last page's granule position cuts the length exactly
    drain();
    while (ogg_stream_flush(&stream, &page)) append();
    // Cleared in reverse order of setup: the block and the analysis state refer to the info, so
    // that goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace tools
