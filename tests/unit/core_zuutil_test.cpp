// The file helpers, the scramble and the shuffle.
#include <algorithm>
#include <numeric>
#include <set>

#include "tests/unit/core_fixture.h"

namespace coretest {
namespace {

// Byte 0 is the lowest eight bits of the key. The index must stay within 0 to 3, since shifting a
// 32-bit value by 32 or more is undefined; callers wrap round to 0 for the fifth byte.
uint8_t keyByte(int i) { return static_cast<uint8_t>(static_cast<uint32_t>(PONDREL_SAVE_KEY) >> (8 * i)); }

using ZuUtilTest = CoreTest;

// On zero bytes the expected result is the key sequence itself, so the order of the key bytes and
// the return to the first one can be read straight from the buffer.
TEST(SimpleEncrypt, FiveBytesUseKeyBytesZeroOneTwoThreeZero) {
    char data[5] = {0, 0, 0, 0, 0};
    ZuUtil::SimpleEncrypt(data, 5);
    const uint8_t expected[5] = {keyByte(0), keyByte(1), keyByte(2), keyByte(3), keyByte(0)};
    // Plain char may be signed, and a byte of 0x80 or more would then compare as a negative
    // number; the cast avoids that.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<uint8_t>(data[i]), expected[i]) << i;
    // Four distinct key bytes, so a wrong rotation could not pass unseen.
    EXPECT_EQ(std::set<uint8_t>(expected, expected + 4).size(), 4u);
}

TEST(SimpleEncrypt, TwiceRestoresTheBytes) {
    // The save file tests expect a saved record to take 5444 bytes, a multiple of four, so three
    // more make the buffer end partway through the key.
    std::vector<char> data(RECORD_SIZE + 3);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 29 + 1);
    const std::vector<char> original = data;
    ZuUtil::SimpleEncrypt(data.data(), static_cast<int>(data.size()));
    // Without this check a function that did nothing would pass the round trip.
    EXPECT_NE(data, original);
    ZuUtil::SimpleEncrypt(data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(data, original);
}

TEST(SimpleEncrypt, NoSizeChangesNothing) {
    char data[4] = {1, 2, 3, 4};
    ZuUtil::SimpleEncrypt(data, 0);
    ZuUtil::SimpleEncrypt(data, -5);
    // The null buffer comes with a positive size, so the size check alone cannot turn this call
    // away.
    ZuUtil::SimpleEncrypt(nullptr, 4);
    EXPECT_EQ(data[0], 1);
    EXPECT_EQ(data[3], 4);
}

TEST_F(ZuUtilTest, SaveFileRefusesNothingToWriteAndCreatesNoFile) {
    char byte = 7;
    EXPECT_FALSE(ZuUtil::SaveFile("x.bin", nullptr, 10));
    EXPECT_FALSE(ZuUtil::SaveFile("x.bin", &byte, 0));
    EXPECT_FALSE(ZuUtil::SaveFile("x.bin", &byte, -1));
    // An empty directory shows that a refused call left neither the target nor a temporary file.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(ZuUtilTest, SaveFileReplacesTheWholeFileAndLeavesNoTemporary) {
    std::vector<char> big(3000, 'a');
    ASSERT_TRUE(ZuUtil::SaveFile("f.bin", big.data(), static_cast<int>(big.size())));
    char small[3] = {'x', 'y', 'z'};
    // Going from 3000 bytes to 3 shows up a write that does not drop the old contents: 2997
    // letters would remain.
    ASSERT_TRUE(ZuUtil::SaveFile("f.bin", small, 3));
    EXPECT_EQ(readBytes(dir + "f.bin"), (std::vector<uint8_t>{'x', 'y', 'z'}));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"f.bin"});
}

TEST_F(ZuUtilTest, SaveFileReportsAnUnwritableDirectory) {
    writeBytes(dir + "plain", {0});
    // The path runs through a regular file, so no directory can exist there. Unlike permission
    // bits, this stops root too.
    engine::FileUtils::get().setWritablePath(dir + "plain/sub");
    char byte = 1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ZuUtil::SaveFile("f.bin", &byte, 1));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

TEST_F(ZuUtilTest, LoadFileOfAMissingFileGivesNullAndZero) {
    // Both outputs start from values the call must overwrite; null and 0 here would hide a call
    // that left them alone.
    void* data = reinterpret_cast<void*>(0x1234);
    int size = 99;
    ZuUtil::LoadFile("missing.bin", &data, &size);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
}

TEST_F(ZuUtilTest, LoadFileWithANullOutPointerTouchesNothing) {
    writeBytes(dir + "f.bin", {1, 2});
    void* data = reinterpret_cast<void*>(0x1234);
    int size = 99;
    // The file exists, so only the missing out pointer can stop the load, and the output that was
    // passed must keep its marker.
    ZuUtil::LoadFile("f.bin", &data, nullptr);
    ZuUtil::LoadFile("f.bin", nullptr, &size);
    EXPECT_EQ(data, reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(size, 99);
}

TEST_F(ZuUtilTest, LoadFileReadsExactlyTheFile) {
    // Covers the empty file, a single byte, one record, and a length that does not fit in 16 bits.
    for (size_t length : {size_t{0}, size_t{1}, size_t{RECORD_SIZE}, size_t{70000}}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> bytes(length);
        // The shifted term keeps the pattern from repeating every 256 bytes: byte 0 is 0 but byte
        // 256 is 2, so a block read twice or out of place is noticed.
        for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i ^ (i >> 7));
        writeBytes(dir + "f.bin", bytes);
        void* data = nullptr;
        int size = -1;
        ZuUtil::LoadFile("f.bin", &data, &size);
        ASSERT_EQ(size, static_cast<int>(length));
        const auto* p = static_cast<const uint8_t*>(data);
        EXPECT_EQ(std::vector<uint8_t>(p, p + size), bytes);
        // The caller owns the loaded buffer and releases it with free, which also accepts null.
        std::free(data);
    }
}

TEST_F(ZuUtilTest, LoadFileOfADirectoryReadsNothing) {
    std::filesystem::create_directory(dir + "d");
    void* data = nullptr;
    int size = -1;
    ZuUtil::LoadFile("d", &data, &size);
    EXPECT_EQ(size, 0);
    std::free(data);
}

TEST_F(ZuUtilTest, MixArrayOfOneCopiesIt) {
    int src[1] = {42};
    int dst[1] = {0};
    ZuUtil::mixArray(src, dst, 1, 3);
    EXPECT_EQ(dst[0], 42);
}

TEST_F(ZuUtilTest, MixArrayGivesPermutations) {
    for (int salt = 0; salt < 200; ++salt) {
        for (int n : {2, 5, 17}) {
            std::vector<int> src(static_cast<size_t>(n));
            // Values start at 100, so neither an index copied by mistake nor the filler -7 can
            // pass for an element.
            std::iota(src.begin(), src.end(), 100);
            std::vector<int> dst(static_cast<size_t>(n) + 1, -7);  // one guard element past the end
            ZuUtil::mixArray(src.data(), dst.data(), n, salt);
            // A write one past the end would change the guard; it is then dropped so that only the
            // n results are sorted.
            EXPECT_EQ(dst.back(), -7);
            dst.pop_back();
            std::vector<int> sorted = dst;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> want(static_cast<size_t>(n));
            std::iota(want.begin(), want.end(), 100);
            ASSERT_EQ(sorted, want) << "n " << n << " salt " << salt;
        }
    }
}

std::vector<int> mixFive(int salt) {
    int src[5] = {0, 1, 2, 3, 4};
    int dst[5] = {};
    ZuUtil::mixArray(src, dst, 5, salt);
    return std::vector<int>(dst, dst + 5);
}

TEST_F(ZuUtilTest, MixArraySeedsFromTheSecondPlusTheSalt) {
    // Relies on the test clock standing still between the two calls.
    EXPECT_EQ(mixFive(9), mixFive(9));  // same second, same salt
    std::set<std::vector<int>> seen;
    for (int salt = 0; salt < 20; ++salt) seen.insert(mixFive(salt));
    EXPECT_GT(seen.size(), 10u);  // 120 orders of five: different salts mostly differ

    // Must be taken before the clock moves: salt 4 now and salt 3 a second later add up to the
    // same seed.
    const std::vector<int> later = mixFive(4);
    engine::CalendarClock::get().set(kEpoch + 1);
    EXPECT_EQ(mixFive(3), later);  // one second on with one less salt is the same seed
}

}  // namespace
}  // namespace coretest
