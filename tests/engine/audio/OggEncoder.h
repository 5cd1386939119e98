/*
 * Encodes a mono signal in memory and returns the bytes of a whole file. Three header packets go
 * first, then the samples pass in chunks through analysis and the bitrate stage into packets, and
 * from there into pages. Two lambdas share the encoder's state: drain empties it after each write,
 * and append copies out a finished page.
 */
#pragma once
// Ogg Vorbis files made in code with libvorbisenc (tests and the OGG fuzzer's seeds): a mono
// clip of the given samples at the given rate.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <vorbis/vorbisenc.h>

namespace oggtest {

inline std::vector<std::uint8_t> encodeOgg(const std::vector<float>& mono, int rate) {
    std::vector<std::uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, rate, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 8);
    ogg_page page;
    auto append = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    // The flush that follows closes the headers' last page, since Vorbis audio must begin on a
    // fresh one.
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page)) append();
    auto drain = [&] {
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
    // 2500 samples go in as 1024, 1024 and 452.
    for (std::size_t at = 0; at < mono.size(); at += 1024) {
        const int n = static_cast<int>(std::min<std::size_t>(1024, mono.size() - at));
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        std::memcpy(buffer[0], mono.data() + at, static_cast<std::size_t>(n) * sizeof(float));
        vorbis_analysis_wrote(&dsp, n);
        drain();
    }
    // Writing zero samples marks the end of the stream; the last drain and flush then bring out
    // what is still held back.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page)) append();
    ogg_stream_clear(&stream);
    // The block and the encoder state go before the info they were set up from.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace oggtest
