#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "workflow/image_prefetcher.h"

namespace veltora {
namespace {

// A decoder that records how many decodings overlap, asks for `bytes` (ten times as much
// for a name starting with "big") and gives each file a raster, in the memory it was
// supplied, whose width is the number in its name ("fail" names give an error after
// asking).
class CountingDecoder {
public:
    std::size_t bytes = 100;
    std::atomic<int> running{0};
    std::atomic<int> peak{0};

    DecodedImage operator()(const std::filesystem::path& file, const RasterSupply& supply) {
        const std::string name = file.string();
        Raster spare = supply(name.starts_with("big") ? 10 * bytes : bytes);
        const int now = ++running;
        for (int seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        --running;
        if (name == "fail") return {std::nullopt, "cannot read"};
        const int width = std::stoi(name.starts_with("big") ? name.substr(3) : name);
        return {Raster::ForOverwrite(width, 1, std::move(spare)), ""};
    }
};

std::vector<std::filesystem::path> Files(int count) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i <= count; ++i) files.emplace_back(i == 5 ? "fail" : std::to_string(i));
    return files;
}

TEST(ImagePrefetcher, HandsOutEveryDecodingInListOrder) {
    for (const int jobs : {1, 2, 4}) {
        CountingDecoder decoder;
        ImagePrefetcher prefetcher(Files(12), jobs, std::ref(decoder));
        for (int i = 1; i <= 12; ++i) {
            DecodedImage decoded = prefetcher.Next();
            if (i == 5) {
                EXPECT_FALSE(decoded.image);
                EXPECT_EQ(decoded.error, "cannot read");
            } else {
                ASSERT_TRUE(decoded.image) << "jobs " << jobs << " file " << i;
                EXPECT_EQ(decoded.image->Width(), i);
            }
        }
        EXPECT_FALSE(prefetcher.Next().image) << "nothing past the list";
        EXPECT_LE(decoder.peak.load(), jobs);
    }
}

TEST(ImagePrefetcher, DecodesNoMoreThanItsJobsAheadOfASlowReader) {
    CountingDecoder decoder;
    ImagePrefetcher prefetcher(Files(30), 3, std::ref(decoder));
    for (int i = 0; i < 30; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        prefetcher.Next();
    }
    EXPECT_LE(prefetcher.PeakAhead(), 3u);
    EXPECT_GE(prefetcher.PeakAhead(), 1u);
}

TEST(ImagePrefetcher, KeepsTheBytesAheadWithinItsBudget) {
    // Four jobs of 100-byte images under a 250-byte budget: two images ahead, plus the one
    // the reader needs next, which is let through even over the budget; so is an image
    // larger than the whole budget, alone. A failed decoding gives its bytes back.
    CountingDecoder decoder;
    std::vector<std::filesystem::path> files = Files(24);
    files[11] = "big12";
    ImagePrefetcher prefetcher(files, 4, std::ref(decoder), 250);
    for (int i = 1; i <= 24; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const DecodedImage decoded = prefetcher.Next();
        if (i == 5) continue;
        ASSERT_TRUE(decoded.image) << i;
        EXPECT_EQ(decoded.image->Width(), i);
    }
    EXPECT_LE(prefetcher.PeakBytesAhead(), 1000u + 200u);
    EXPECT_LE(decoder.peak.load(), 3);
    EXPECT_GE(decoder.peak.load(), 2) << "the budget still lets two images decode at once";
}

TEST(ImagePrefetcher, DecodesIntoTheMemoryOfRecycledImages) {
    CountingDecoder decoder;
    ImagePrefetcher prefetcher({"8", "8", "8", "8"}, 1, std::ref(decoder));
    Raster first = *prefetcher.Next().image;
    const std::uint32_t* memory = first.Row(0);
    prefetcher.Recycle(std::move(first));
    // The second image may have been decoded before the first came back; the third cannot.
    const Raster second = *prefetcher.Next().image;
    const Raster third = *prefetcher.Next().image;
    EXPECT_TRUE(second.Row(0) == memory || third.Row(0) == memory);
    EXPECT_EQ(third.Width(), 8);
}

TEST(ImagePrefetcher, StopsCleanlyWithImagesLeftUntaken) {
    CountingDecoder decoder;
    {
        ImagePrefetcher prefetcher(Files(50), 2, std::ref(decoder));
        prefetcher.Next();
    }
    EXPECT_EQ(decoder.running.load(), 0);
}

}  // namespace
}  // namespace veltora
