#include "tests/Sounds.h"

#include <algorithm>
#include <array>
#include <vector>

namespace timberkin {
namespace {

std::string littleEndian(std::uint64_t number, int bytes) {
    std::string text;
    for (int byte = 0; byte < bytes; ++byte) text += static_cast<char>(number >> (8 * byte) & 0xffU);
    return text;
}

// The checksum of an Ogg page, which the page's own place for it holds as zeros while it is reckoned.
std::uint32_t oggChecksum(const std::string& page) {
    std::uint32_t sum = 0;
    for (const char byte : page) {
        sum ^= static_cast<std::uint32_t>(static_cast<unsigned char>(byte)) << 24U;
        for (int bit = 0; bit < 8; ++bit)
            sum = (sum & 0x80000000U) != 0 ? sum << 1U ^ 0x04c11db7U : sum << 1U;
    }
    return sum;
}

// An Ogg page of whole packets, with the samples up to its end; `type` 2 begins the stream.
std::string oggPage(std::uint64_t samples, const std::vector<std::string>& packets, char type = 0,
                    std::uint32_t number = 0) {
    std::string lacing;
    std::string body;
    for (const std::string& packet : packets) {
        lacing.append(packet.size() / 255, '\xff').push_back(static_cast<char>(packet.size() % 255));
        body += packet;
    }
    std::string page = std::string("OggS\0", 5) + type + littleEndian(samples, 8) + littleEndian(1, 4) +
                       littleEndian(number, 4) + std::string(4, '\0') + static_cast<char>(lacing.size()) +
                       lacing + body;
    return page.replace(22, 4, littleEndian(oggChecksum(page), 4));
}

// Pages of one packet that goes on past them, `size` bytes in all.
std::string oggPadding(std::size_t size) {
    constexpr std::size_t kHead = 27;
    constexpr std::size_t kFullPage = kHead + 255 + std::size_t{255} * 255;
    std::string pages;
    while (size > 0) {
        const std::size_t page = size >= kFullPage + kHead + 1 ? kFullPage : size;
        const std::size_t segments = (page - kHead + 255) / 256;
        const std::size_t body = page - kHead - segments;
        std::string lacing(body / 255, '\xff');
        lacing.resize(segments, static_cast<char>(body % 255));
        pages += std::string("OggS\0\x01", 6) + std::string(8, '\0') + littleEndian(1, 4) +
                 std::string(8, '\0') + static_cast<char>(segments) + lacing + std::string(body, '\0');
        size -= page;
    }
    return pages;
}

}  // namespace

std::string oggOf(std::uint32_t rate, std::uint64_t samples, int packets, std::size_t size, int longBlock) {
    const std::string identity = std::string("\x01vorbis\0\0\0\0\x01", 12) + littleEndian(rate, 4) +
                                 std::string(12, '\0') + static_cast<char>(longBlock << 4 | 8) + "\x01";
    const std::string head = oggPage(0, {identity}, '\x02') + oggPage(0, {"\x03vorbis", "\x05vorbis"});
    std::string tail;
    for (int page = 0; page < packets; page += 255) {
        tail += oggPage(samples, std::vector<std::string>(std::min(255, packets - page), "\x01"));
    }
    return head + oggPadding(std::max(head.size() + tail.size(), size) - head.size() - tail.size()) + tail;
}

std::string silentVorbis(const std::string& shipped, std::uint32_t rate, int packets, std::uint64_t said,
                         char mark) {
    // The three headers, from the pages that hold them.
    std::vector<std::string> headers(1);
    for (std::size_t page = 0; headers.size() <= 3 && page + 27 <= shipped.size();) {
        const auto segments = static_cast<unsigned char>(shipped[page + 26]);
        std::size_t at = page + 27 + segments;
        for (std::size_t segment = 0; segment < segments && headers.size() <= 3; ++segment) {
            const auto size = static_cast<unsigned char>(shipped[page + 27 + segment]);
            headers.back() += shipped.substr(at, size);
            at += size;
            if (size < 255) headers.emplace_back();
        }
        page = at;
    }
    headers.pop_back();
    headers[0].replace(12, 4, littleEndian(rate, 4));
    constexpr std::size_t kEncoderName = 11;  // after the word and the length of the name
    if (mark != 0) headers[1][kEncoderName] = mark;

    // An audio packet of a long block between long blocks, whose one channel is silent.
    const std::string silence("", 1);
    std::string stream = oggPage(0, {headers[0]}, '\x02') + oggPage(0, {headers[1], headers[2]}, 0, 1);
    std::uint32_t number = 2;
    for (int sent = 0; sent < packets; sent += 255, ++number) {
        const int here = std::min(255, packets - sent);
        const bool last = sent + here == packets;
        const auto samples = static_cast<std::uint64_t>(sent + here - 1) * 1024;
        stream += oggPage(last ? said : samples, std::vector<std::string>(here, silence),
                          last ? '\x04' : '\0', number);
    }
    return stream;
}

std::string lyingOpus(int packets) {
    constexpr std::uint64_t kPerPacket = 5760;  // samples of 120 ms at 48,000 a second
    constexpr std::uint64_t kSaid = 12'000;     // a quarter of a second
    // What a search for the words would read as a rate of 48,000 and blocks of 64 samples, so that the
    // packets seem to make about a second.
    const std::string likeVorbis = std::string("\x01vorbis\0\0\0\0\x01", 12) + littleEndian(48'000, 4) +
                                   std::string(12, '\0') + "\x66\x01";
    const std::string head = std::string("OpusHead\x01\x01", 10) + littleEndian(0, 2) +
                             littleEndian(48'000, 4) + std::string(3, '\0');
    const std::string tags = "OpusTags" + littleEndian(4, 4) + "test" + littleEndian(1, 4) +
                             littleEndian(likeVorbis.size(), 4) + likeVorbis;
    std::string stream = oggPage(0, {head}, '\x02') + oggPage(0, {tags}, 0, 1);
    // A packet of two frames of 60 ms, each of no bytes: the decoder makes up the sound that they lack.
    const std::string packet("\x1b\x02", 2);
    std::uint32_t number = 2;
    for (int sent = 0; sent < packets; sent += 255, ++number) {
        const int here = std::min(255, packets - sent);
        const bool last = sent + here == packets;
        stream += oggPage(last ? kSaid : (sent + here) * kPerPacket, std::vector<std::string>(here, packet),
                          last ? '\x04' : '\0', number);
    }
    return stream;
}

}  // namespace timberkin
