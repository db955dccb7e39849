// Decoding a 1024 x 1024 PCX texture and a large NWX sprite from memory, beside a plain copy
// of the same bytes (the floor any decoder stands on).
#include "base/batch_context.h"
#include "resources/images.h"
#include "resources/mem_file.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace dw;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture with flat areas, gradients and noise, so runs and literals both occur.
std::uint8_t PixelAt(int x, int y) {
    // Squares of 64 x 64 pixels fall into three kinds by the sum of their column and row, so
    // neighbouring squares differ. Pixel (0, 0) is in a flat square of value 40.
    if ((x / 64 + y / 64) % 3 == 0) return static_cast<std::uint8_t>(40 + (y / 64) % 8);
    // Inside a gradient square the value changes every eight pixels, giving short runs. At (1023,
    // 1023) the sum would give 2046 / 8 = 255, so the cast never wraps for a 1024 x 1024 picture.
    if ((x / 64 + y / 64) % 3 == 1) return static_cast<std::uint8_t>((x + y) / 8);
    std::uint32_t h = static_cast<std::uint32_t>(x) * 2654435761u ^ static_cast<std::uint32_t>(y) * 40503u;
    return static_cast<std::uint8_t>(h >> 13);
}

// Stores the low byte first and drops anything above 16 bits. The buffer must already reach at +
// 1, since nothing here grows it.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// Lays out a 128-byte header, the rows packed one after another, then the marker byte 12 and a
// 768-byte palette. The packed size depends on the pixels, so the body is appended while the
// header is patched in place.
Bytes MakePcx(int w, int h) {
    Bytes b(128, 0);
    b[0] = 10, b[1] = 5, b[2] = 1, b[3] = 8, b[65] = 1;
    // PCX stores the last column and row, not the size: 1024 pixels are written as 1023.
    Put16(b, 8, static_cast<std::uint32_t>(w - 1));
    Put16(b, 10, static_cast<std::uint32_t>(h - 1));
    Put16(b, 66, static_cast<std::uint32_t>(w));
    for (int y = 0; y < h; ++y) {
        // The run search stops at w, so no run crosses into the next row.
        for (int x = 0; x < w;) {
            std::uint8_t v = PixelAt(x, y);
            int n = 1;
            while (x + n < w && n < 63 && PixelAt(x + n, y) == v) ++n;
            // The two top bits mark a count byte, which leaves six bits for the count and caps n
            // at 63. A lone value of 0xC0 or more would itself read as a count, so it gets one
            // too: a single 0xC8 becomes C1 C8, while a single 0x28 stays one byte.
            if (n > 1 || v >= 0xC0) b.push_back(static_cast<std::uint8_t>(0xC0 | n));
            b.push_back(v);
            x += n;
        }
    }
    b.push_back(12);
    for (int i = 0; i < 768; ++i) b.push_back(static_cast<std::uint8_t>(i));
    return b;
}

// Stored by columns, as the game's sprites are.
Bytes MakeNwx(int w, int h) {
    Bytes b(64 + 4 * static_cast<std::size_t>(w), 0);
    std::memcpy(b.data(), "WAXF", 4);
    Put32(b, 20, 32);
    Bytes data;
    for (int x = 0; x < w; ++x) {
        // Column offsets count from byte 64, where the table starts, so they include the table's
        // own length. With w = 1024 the first column's offset is 4096.
        Put32(b, 64 + 4 * static_cast<std::size_t>(x),
              static_cast<std::uint32_t>(4 * static_cast<std::size_t>(w) + data.size()));
        for (int y = 0; y < h;) {
            std::uint8_t v = PixelAt(x, y);
            int n = 1;
            while (y + n < h && n < 128 && PixelAt(x, y + n) == v) ++n;
            if (n > 1) {
                // The low bit set marks a run and the upper seven bits hold the length less one:
                // five equal pixels give 9, and the longest run of 128 gives 255.
                data.push_back(static_cast<std::uint8_t>(((n - 1) << 1) | 1));
                data.push_back(v);
            } else {
                // The scan stops at a pixel equal to the one before it, so the first pixel of the
                // next run goes out as a literal. A column 1 2 3 3 3 becomes three literals, 1 2
                // 3, then a run of two.
                int m = 1; // literals up to the next run
                while (y + m < h && m < 128 && PixelAt(x, y + m) != PixelAt(x, y + m - 1)) ++m;
                data.push_back(static_cast<std::uint8_t>((m - 1) << 1));
                for (int i = 0; i < m; ++i) data.push_back(PixelAt(x, y + i));
                n = m;
            }
            y += n;
        }
    }
    b.insert(b.end(), data.begin(), data.end());
    b.push_back(0);
    // Everything after the 64-byte header is counted: the offset table, the column data and the
    // closing zero byte, hence the + 1.
    Put32(b, 48, static_cast<std::uint32_t>(4 * static_cast<std::size_t>(w) + data.size() + 1));
    Put32(b, 52, static_cast<std::uint32_t>(w));
    Put32(b, 56, static_cast<std::uint32_t>(h));
    Put32(b, 60, 1);
    return b;
}

// Built on the first call and kept. The benchmarks call it before their timed loops, so building
// the picture is not measured.
const Bytes& Pcx1024() {
    static const Bytes b = MakePcx(1024, 1024);
    return b;
}

const Bytes& Nwx1024() {
    static const Bytes b = MakeNwx(1024, 1024);
    return b;
}

// Throughput is counted in pixels of the 1024 x 1024 picture, one byte each, not in file bytes, so
// the copy and the decoder of one format compare directly. A picture of another size would need
// this figure changed.
void Report(benchmark::State& state, const Bytes& file) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024 * 1024);
    state.counters["file_KB"] = static_cast<double>(file.size()) / 1024.0;
}

// Copying the file's bytes: the floor under decoding them.
void CopyBytes(benchmark::State& state, const Bytes& src) {
    for (auto _ : state) {
        Bytes copy(src);
        benchmark::DoNotOptimize(copy.data());
    }
    Report(state, src);
}

// Opening the image and producing its bitmap are timed together, as each iteration makes both
// anew. The extra arguments go by reference to the image's constructor: TPCX is given a log, TNWX
// nothing.
template <class Image, class... Extra>
void Decode(benchmark::State& state, const Bytes& src, const char* name, Extra&... extra) {
    for (auto _ : state) {
        Image image(std::make_unique<TMemoryFile>(name, src), extra...);
        TBitmap bm = image.GetBitmap();
        benchmark::DoNotOptimize(bm.Pixels.data());
    }
    Report(state, src);
}

void BM_CopyPcxBytes(benchmark::State& state) { CopyBytes(state, Pcx1024()); }
void BM_DecodePcx1024(benchmark::State& state) {
    TBatchContext ctx;
    Decode<TPCX>(state, Pcx1024(), "bench.pcx", ctx.Log);
}
void BM_CopyNwxBytes(benchmark::State& state) { CopyBytes(state, Nwx1024()); }
void BM_DecodeNwx1024(benchmark::State& state) { Decode<TNWX>(state, Nwx1024(), "bench.nwx"); }

void BM_BmpStream1024(benchmark::State& state) {
    TBatchContext ctx;
    // Decoded once before the loop, so only BmpStream is timed.
    TBitmap bm = TPCX(std::make_unique<TMemoryFile>("bench.pcx", Pcx1024()), ctx.Log).GetBitmap();
    for (auto _ : state) {
        std::vector<std::uint8_t> s = BmpStream(bm);
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024 * 1024);
}

} // namespace

BENCHMARK(BM_CopyPcxBytes);
BENCHMARK(BM_DecodePcx1024);
BENCHMARK(BM_CopyNwxBytes);
BENCHMARK(BM_DecodeNwx1024);
BENCHMARK(BM_BmpStream1024);
BENCHMARK_MAIN();
