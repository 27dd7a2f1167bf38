#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Picture files made for tests.

namespace timberkin {

// A PNG of one colour.
std::string png(int width, int height);

// A picture of random pixels, which takes as long to unpack as a photograph: a PNG, or a JPEG.
std::string speckled(int side, bool jpeg);

// A JPEG of one colour whose frame header follows a fill byte, which the format allows before any marker.
std::string jpegWithFillByte(int side);

// A small JPEG whose frame header, hidden behind a fill byte, says that it is `side` pixels square. After
// it comes a comment, with the header of a picture of 100 pixels where a reader that took the fill byte for
// a marker would land. The decoder fills in the missing rows.
std::string lyingJpeg(int side);

// A progressive JPEG of one colour whose last scan comes again until it has `scans` scans, if it has fewer.
std::string progressiveJpeg(int side, int scans);

// A PNG of one colour with `chunks` compressed text chunks before its pixels, each of which inflates to
// `inflated` bytes.
std::string pngWithTexts(int side, int chunks, std::size_t inflated);

// Those text chunks alone.
std::string pngTexts(int chunks, std::size_t inflated);

// A PNG's chunk, with its length and checksum.
std::string pngChunk(const std::string& kind, const std::string& data);

// The PNG with these chunks after its header.
std::string withChunks(const std::string& png, const std::string& chunks);

// The signature and header of a PNG of 16 pixels a side, then the start of a chunk of the given kind that
// says that it holds `length` bytes, and the end of a PNG: a file of 49 bytes that begins and ends as a PNG
// does.
std::string pngWithLyingChunk(const std::string& kind, std::uint32_t length);

// A PNG of clear pixels, red, green, blue and alpha, whose compressed pixels run on with `runningOn` more
// zeros after its last row: each megabyte of them takes a kilobyte of the file.
std::string clearPng(int width, int height, std::size_t runningOn = 0);

}  // namespace timberkin
