// What reading a WIF costs in memory, counted by this binary's operator new.
#include "doc/programformat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_allocated{0};
} // namespace

// The replaced operator new takes its memory from malloc, so its operator delete gives it back
// with free, which GCC would flag as a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocated += size;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The library's temporary buffers (std::stable_sort) take theirs without exceptions; they come
// back through the operator delete below, so they must come from malloc too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocated += size;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

// A private section that does not weave the liftplan is thrown away, so it is checked before its
// image is decoded: a 4 MB image of 500000 picks would take 86 MB as a program.
TEST(WifPrivateSection, OneThatDoesNotWeaveTheLiftplanIsNotDecoded) {
    CWeaveDoc program;
    CLoopBody body;
    body.SetPickCount(500000);
    program.AppendLoopBody(body);
    std::vector<std::uint8_t> image;
    program.WriteImage(image);
    std::string text = "[WEFT]\nThreads=1\n[LIFTPLAN]\n1=1\n[PRIVATE TESSARA PROGRAM]\n";
    constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t at = 0; at < image.size(); at += 32) {
        text += std::to_string(at / 32 + 1) + "=";
        for (std::size_t i = at; i < std::min(image.size(), at + 32); ++i)
            text.append({kHex[image[i] >> 4], kHex[image[i] & 15]});
        text += "\n";
    }
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    CWeaveDoc doc;
    CReason error;
    const std::size_t before = g_allocated;
    ASSERT_TRUE(GetProgramFormat(EProgramFormat::Wif).Read(bytes, doc, error))
        << error.Text(CoreLanguage());
    const std::size_t cost = g_allocated - before;
    EXPECT_EQ(doc.GetLoopBodyCount(), 1);
    EXPECT_EQ(doc.GetLoopBody(0).GetPickCount(), 1);
    // The section's lines are indexed (about 10 MB here), nothing more; the program would take
    // 86 MB.
    EXPECT_LT(cost, 4 * text.size()) << cost << " bytes allocated for " << text.size();
}

} // namespace
